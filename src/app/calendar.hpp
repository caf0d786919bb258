#pragma once

#include <string>
#include <string_view>

namespace tessmoor::app {

// The calendar day before a "YYYY-MM-DD" date, in the same form; the empty
// text for anything that is not such a date.
std::string previousDay(std::string_view day);

}  // namespace tessmoor::app
