#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tessmoor::platform {

// What a check for a newer version ended in: a failure text, or the offered
// version (none when the running one is current).
struct UpdateCheckAnswer {
    std::optional<std::string> failure;
    std::optional<std::string> offeredVersion;
};

// The desktop program's updater, through its client module (loaded on the
// first call) and the shell's update commands.
class UpdaterClient {
public:
    virtual ~UpdaterClient() = default;
    // Asks the shell whether the game service offers a newer version.
    virtual void check(std::function<void(UpdateCheckAnswer)> done) = 0;
    // Downloads, verifies and installs the version the last check offered.
    // A successful install usually ends the program before `done` hears
    // nothing; a failure's text otherwise.
    virtual void downloadAndInstall(std::function<void(std::optional<std::string> failure)> done) = 0;
};

}  // namespace tessmoor::platform
