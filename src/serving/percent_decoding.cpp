/*
 * Decodes percent escapes in one pass from left to right. Decoded bytes go straight to the output
 * and are not looked at again, so an escape cannot produce another one.
 */
#include "serving/percent_decoding.hpp"

#include <optional>

namespace tessmoor::shell {
namespace {

std::optional<int> hexDigitValue(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return std::nullopt;
}

// The byte named by the escape starting at `at`, when it is a complete one.
std::optional<char> escapedByte(std::string_view text, std::size_t at) {
    // The caller keeps `at` below the size, so the subtraction cannot wrap; an escape needs three
    // characters.
    if (text[at] != '%' || text.size() - at < 3) return std::nullopt;
    const auto high = hexDigitValue(text[at + 1]);
    const auto low = hexDigitValue(text[at + 2]);
    if (!high || !low) return std::nullopt;
    // For "%2F" this is 2 * 16 + 15 = 47, the "/" character.
    return static_cast<char>(*high * 16 + *low);
}

}  // namespace

std::string decodePercentEscapes(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (const auto byte = escapedByte(text, at)) {
            decoded += *byte;
            at += 3;
        } else {
            decoded += text[at];
            at += 1;
        }
    }
    return decoded;
}

}  // namespace tessmoor::shell
