/*
 * Turns a header's value into a number by trimming it, checking that it is all digits and then
 * converting it.
 */
#include "update/content_length.hpp"

#include <algorithm>
#include <charconv>

namespace tessmoor::update {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    // For " 1234 " the first digit is at 1 and the last at 4, so 4 - 1 + 1 keeps four characters.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

std::optional<std::uint64_t> parseContentLength(std::string_view value) {
    value = trimmed(value);
    if (value.empty() || !std::all_of(value.begin(), value.end(), isDigit)) return std::nullopt;
    std::uint64_t length = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
    // Digits alone can still overflow: 18446744073709551616 is one above the 64-bit limit and
    // gives nothing.
    return error == std::errc{} && end == value.data() + value.size() ? std::optional(length) : std::nullopt;
}

}  // namespace tessmoor::update
