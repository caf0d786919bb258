#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// Calendar days as the page and the tools write them, "YYYY-MM-DD": the
// player's local date, the daily puzzle's day, a season's first day.
namespace tessmoor::local_day {

// The day a "YYYY-MM-DD" text names (four-digit year, real month and day);
// none for any other text.
std::optional<std::chrono::year_month_day> readDay(std::string_view text);

std::string dayText(std::chrono::year_month_day day);

// The calendar day before a "YYYY-MM-DD" date, in the same form; the empty
// text for anything that is not such a date.
std::string previousDay(std::string_view text);

}  // namespace tessmoor::local_day
