#pragma once

#include "cli/cli_commands.hpp"

namespace tessmoor::cli {

// Plays a level's board again and again with the autoplayer, drawing from
// one seeded source, and reports how each run ended.
Answer botCommand(const Arguments& args, const CommandContext& context);

}  // namespace tessmoor::cli
