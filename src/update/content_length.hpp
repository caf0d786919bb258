#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tessmoor::update {

// Reads the value of a Content-Length header (" 1234 ", blanks around it
// allowed); nothing for a value that is not a whole number.
std::optional<std::uint64_t> parseContentLength(std::string_view value);

}  // namespace tessmoor::update
