#pragma once

#include <optional>
#include <string_view>

#include "common/stored_json.hpp"
#include "meta/season_calendar.hpp"

// The calendar as JSON text, from the game service or the cached copy.
namespace tessmoor::meta {

// True for an object with `v` the number 1 and a list of seasons that each
// have a lower-case id, a name and a palette whose base is "#rrggbb".
bool isValidSeasonsFile(const stored_json::Json& value);

// The calendar in a valid file; none for any other value. Fields of the
// wrong type read as absent.
std::optional<SeasonsFile> readSeasonsFile(const stored_json::Json& value);

// The calendar in a JSON text; none for a text that is not a valid file.
std::optional<SeasonsFile> parseSeasonsFile(std::string_view text);

}  // namespace tessmoor::meta
