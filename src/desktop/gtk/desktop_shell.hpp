#pragma once

#include <optional>
#include <string>
#include <vector>

#include "desktop/shell_config.hpp"
#include "update/updater.hpp"
#include "desktop/url_opening.hpp"

namespace tessmoor::shell {

// The Linux desktop program: opens window "main" with the page's web view
// and runs until the window is closed, by the player or by an installed
// update; then gives what the update asks to start (the updated program
// with `gameArguments`), if anything. Throws std::runtime_error with a
// description when the shell cannot be built (no display, no data folder)
// or its web view's process ends while the window is open.
std::optional<update::Launch> runDesktopShell(const ShellConfig& config, UrlOpener& opener,
                                              std::vector<std::string> gameArguments);

}  // namespace tessmoor::shell
