#pragma once

#include "cli/cli_commands.hpp"

namespace tessmoor::cli {

// `catalogue [--file PATH]`: the looks of this game's slots for the built-in
// calendar or the one in the file.
Answer catalogueCommand(const Arguments& args, const CommandContext& context);

}  // namespace tessmoor::cli
