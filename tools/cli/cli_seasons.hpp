#pragma once

#include <string>

#include "cli/cli_commands.hpp"
#include "meta/season_calendar.hpp"

namespace tessmoor::cli {

// The calendar in the file named by --file, or the built-in one; a file
// that cannot be read or is no valid calendar is a usage error.
meta::SeasonsFile calendarOption(const Options& options);

// `season YYYY-MM-DD [--file PATH]`: the day's season, next event and track.
Answer seasonCommand(const Arguments& args, const CommandContext& context);

// `seasons check PATH`: validates a calendar and lists its windows in the
// next 400 days; status 1 for an invalid file.
Answer seasonsCommand(const Arguments& args, const CommandContext& context);

}  // namespace tessmoor::cli
