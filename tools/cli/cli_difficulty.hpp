#pragma once

#include "cli/cli_commands.hpp"

namespace tessmoor::cli {

// Measures every level's share of autoplayer plays cleared without a
// shuffle, as the level select's difficulty table holds it.
Answer difficultyCommand(const Arguments& args, const CommandContext& context);

}  // namespace tessmoor::cli
