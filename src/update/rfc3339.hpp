#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessmoor::update {

// Why a text is not an RFC 3339 date and time ("2026-05-01T12:00:00Z",
// "2026-05-01t12:00:00.5+02:00", or with a space between date and time);
// nothing when it is one. Days are checked against their month (29 February
// only in leap years); a second may be 60, for a leap second.
std::optional<std::string> rfc3339Problem(std::string_view text);

}  // namespace tessmoor::update
