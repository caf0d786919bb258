/*
 * Builds the command table through which the page can open addresses.
 */
#include "desktop/granted_commands.hpp"

namespace tessmoor::shell {

CommandTable grantedCommands(UrlOpener& opener) {
    CommandTable table;
    table.grant("openUrl", openUrlCommand(opener));
    return table;
}

}  // namespace tessmoor::shell
