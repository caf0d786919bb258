/*
 * Builds the bridge's command table: the granted commands first, then the update commands added to
 * it.
 */
#include "desktop/page_commands.hpp"

#include <utility>

#include "desktop/granted_commands.hpp"

namespace tessmoor::shell {

CommandTable pageCommands(UrlOpener& opener, std::shared_ptr<update::Updater> updater) {
    CommandTable table = grantedCommands(opener);
    update::grantUpdateCommands(table, std::move(updater));
    return table;
}

}  // namespace tessmoor::shell
