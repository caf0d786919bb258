#pragma once

#include "updater_client.hpp"

namespace tessmoor::platform::web {

// The updater client module (updater.js, imported on the first check) over
// the desktop program's bridge.
class WebUpdaterClient : public UpdaterClient {
public:
    void check(std::function<void(UpdateCheckAnswer)> done) override;
    void downloadAndInstall(std::function<void(std::optional<std::string> failure)> done) override;
};

}  // namespace tessmoor::platform::web
