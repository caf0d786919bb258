#pragma once

#include "shell_config.hpp"
#include "url_opening.hpp"

namespace tessmoor::shell {

// The Linux desktop program: opens window "main" with the page's web view
// and runs until the window is closed. Throws std::runtime_error with a
// description when the shell cannot be built (no display, no data folder)
// or its web view's process ends while the window is open.
void runDesktopShell(const ShellConfig& config, UrlOpener& opener);

}  // namespace tessmoor::shell
