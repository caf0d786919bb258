/*
 * Finds a parameter in a page address's query, and escapes text for use in one. The two are not
 * inverses: what queryParameter returns is still escaped.
 */
#include <cctype>

#include "common/query_text.hpp"

namespace tessmoor::query_text {

std::optional<std::string> queryParameter(std::string_view query, std::string_view name) {
    if (query.starts_with('?')) query.remove_prefix(1);
    query = query.substr(0, query.find('#'));
    while (!query.empty()) {
        const std::size_t end = query.find('&');
        const std::string_view pair = query.substr(0, end);
        const std::size_t eq = pair.find('=');
        // The first match wins. A name without "=" gives an empty value, and only the first "="
        // splits, so "a=b=c" gives "b=c" for a.
        if (pair.substr(0, eq) == name) return std::string(eq == std::string_view::npos ? "" : pair.substr(eq + 1));
        if (end == std::string_view::npos) break;
        query.remove_prefix(end + 1);
    }
    return std::nullopt;
}

std::string encodeComponent(std::string_view text) {
    constexpr char HEX[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        // isalnum needs a non-negative value, and the shift below needs one to index HEX; a plain
        // char may be negative.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += c;
            continue;
        }
        encoded += '%';
        encoded += HEX[byte >> 4];
        encoded += HEX[byte & 0xF];
    }
    return encoded;
}

}  // namespace tessmoor::query_text
