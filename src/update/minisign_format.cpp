/*
 * Writes a key id the way minisign prints it, and splits its files into lines that remain views
 * into the caller's text.
 */
#include "update/minisign_format.hpp"

namespace tessmoor::update {

std::string keyIdText(const KeyId& keyId) {
    constexpr std::string_view DIGITS = "0123456789ABCDEF";
    std::string text;
    // Last byte first: bytes 01 02 to 08 give "0807060504030201".
    for (auto byte = keyId.rbegin(); byte != keyId.rend(); ++byte) {
        text += DIGITS[*byte >> 4];
        text += DIGITS[*byte & 0x0f];
    }
    return text;
}

std::optional<std::vector<std::string_view>> minisignLines(std::string_view text, std::size_t count) {
    std::vector<std::string_view> lines;
    // Stops at one line too many, which is enough to refuse. A final line end adds no line.
    while (!text.empty() && lines.size() <= count) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (end != std::string_view::npos) {
            if (line.ends_with('\r')) line.remove_suffix(1);
            text.remove_prefix(end + 1);
        } else {
            text = {};
        }
        lines.push_back(line);
    }
    if (lines.size() != count) return std::nullopt;
    return lines;
}

}  // namespace tessmoor::update
