#pragma once

#include <string_view>

#include "meta/meta_layer.hpp"
#include "updater_client.hpp"

namespace tessmoor::app {

// Shown when an update was offered but could not be installed; the notice
// that covered the game is taken down first.
inline constexpr std::string_view UPDATE_FAILED_TOAST =
    "The update could not be installed. The game will try again next time.";

// The page's update routine, run once a moment after the meta layer starts.
// On the desktop it asks the updater for a newer version; when there is one
// it covers the game with "Updating {title} to version {version}…" and
// downloads and installs it (a successful install ends the program). Its
// outcome word goes to `check.done`: "current", "installing", "error: " and
// the failure's text, or "web" where the page is not in the desktop program.
void runUpdate(std::string_view platform, platform::UpdaterClient& updater, meta::UpdateCheck check);

}  // namespace tessmoor::app
