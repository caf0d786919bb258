#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "desktop/shell_config.hpp"
#include "update/updater.hpp"

namespace tessmoor::shell {

// How an installed update ends the game: the program to start once the
// window has closed (and the page's storage is written), and the way to
// close it from the main loop.
class UpdateRestart {
public:
    // Closes the window; set once the window exists.
    void setCloseWindow(std::function<void()> closeWindow);
    // From any thread: keeps `launch` and closes the window from the main loop.
    void endAndStart(std::optional<update::Launch> launch);
    // What to start after the main loop has ended.
    std::optional<update::Launch> launch();

private:
    std::mutex mutex_;
    std::function<void()> closeWindow_;
    std::optional<update::Launch> launch_;
};

// The Linux program's updater: the manifest at the service's
// "/updates/tessmoor/linux.json", the build's public key, the platform key
// of this machine's architecture, and the running executable replaced in
// place. It does not update a build without a key, a build for a
// distribution, or an executable whose folder this user cannot write.
std::shared_ptr<update::Updater> desktopUpdater(const ShellConfig& config, const std::string& serviceBase,
                                                std::vector<std::string> gameArguments,
                                                std::shared_ptr<UpdateRestart> restart);

}  // namespace tessmoor::shell
