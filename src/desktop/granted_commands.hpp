#pragma once

#include "bridge/bridge_commands.hpp"
#include "desktop/url_opening.hpp"

namespace tessmoor::shell {

// The commands granted to the page of window "main" that need no updater:
// "openUrl" through `opener`. The update commands join them in
// pageCommands (page_commands.hpp); nothing else is granted.
CommandTable grantedCommands(UrlOpener& opener);

}  // namespace tessmoor::shell
