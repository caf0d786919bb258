#pragma once

#include <memory>

#include "bridge/bridge_commands.hpp"
#include "update/updater.hpp"
#include "desktop/url_opening.hpp"

namespace tessmoor::shell {

// Every command the game's page may call through the bridge: "openUrl"
// through `opener`, and the update commands through `updater`.
CommandTable pageCommands(UrlOpener& opener, std::shared_ptr<update::Updater> updater);

}  // namespace tessmoor::shell
