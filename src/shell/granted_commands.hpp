#pragma once

#include "bridge_commands.hpp"
#include "url_opening.hpp"

namespace tessmoor::shell {

// The commands granted to the page of window "main": "openUrl" through
// `opener`. Nothing else is granted.
CommandTable grantedCommands(UrlOpener& opener);

}  // namespace tessmoor::shell
