#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessmoor::update {

// The lines of a response's head, as libcurl hands them over one by one,
// line ends included.

// The status code and reason phrase of a status line.
struct StatusLine {
    long code = 0;
    std::string reason;  // empty when the line has none (as in HTTP/2)
};

// Reads "HTTP/1.1 404 Not Found\r\n"; nothing for any other line.
std::optional<StatusLine> parseStatusLine(std::string_view line);

// Reads "Content-Length: 1234\r\n" (the name in any case); nothing for
// another header or a value that is not a whole number.
std::optional<std::uint64_t> parseContentLength(std::string_view line);

}  // namespace tessmoor::update
