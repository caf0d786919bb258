/*
 * Picks the status and the body length out of single header lines. Both parsers trim blanks and
 * line ends, check the form strictly and return nothing for a line that does not fit.
 */
#include "update/head_lines.hpp"

#include <algorithm>
#include <charconv>

#include "common/ascii_case.hpp"

namespace tessmoor::update {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

std::optional<StatusLine> parseStatusLine(std::string_view line) {
    // Trimming also drops the space after a code without a reason: "HTTP/2 200 \r\n" becomes
    // "HTTP/2 200".
    line = trimmed(line);
    if (!line.starts_with("HTTP/")) return std::nullopt;
    const auto space = line.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    const std::string_view rest = line.substr(space + 1);
    if (rest.size() < 3 || !std::all_of(rest.begin(), rest.begin() + 3, isDigit)) return std::nullopt;
    // Refuses a longer number such as "2000", whose first three digits would otherwise pass as
    // 200.
    if (rest.size() > 3 && rest[3] != ' ') return std::nullopt;
    const long code = (rest[0] - '0') * 100 + (rest[1] - '0') * 10 + (rest[2] - '0');
    // In "404 Not Found" the reason starts at index 4, past the code and its space.
    return StatusLine{code, std::string(rest.size() > 3 ? rest.substr(4) : std::string_view{})};
}

std::optional<std::uint64_t> parseContentLength(std::string_view line) {
    const auto colon = line.find(':');
    // The name is compared untrimmed, so a blank before the colon makes it another header.
    if (colon == std::string_view::npos || !shell::equalIgnoringAsciiCase(line.substr(0, colon), "Content-Length")) {
        return std::nullopt;
    }
    const std::string_view value = trimmed(line.substr(colon + 1));
    if (value.empty() || !std::all_of(value.begin(), value.end(), isDigit)) return std::nullopt;
    std::uint64_t length = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
    // A value too large for 64 bits gives nothing rather than a wrapped number.
    return error == std::errc{} && end == value.data() + value.size() ? std::optional(length) : std::nullopt;
}

}  // namespace tessmoor::update
