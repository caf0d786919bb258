/*
 * Picks a media type in two stages: the leading bytes first, by signature and then by HTML
 * opening, and after that the file name's extension, with a general binary type as the fallback. A
 * PNG image named "a.txt" is thus "image/png". The returned views point at string literals, so
 * they outlive both arguments.
 */
#include "serving/media_type.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

namespace tessmoor::shell {
namespace {

constexpr std::string_view HTML = "text/html;charset=utf-8";
constexpr std::string_view OCTET_STREAM = "application/octet-stream";

// A key (leading bytes or extension) and the media type it gives.
using KeyedType = std::pair<std::string_view, std::string_view>;

// A view made from a literal ends at the first NUL byte, so a signature containing one would need
// an explicit length.
constexpr std::array<KeyedType, 3> SIGNATURES{{
    {"\x89PNG\r\n\x1a\n", "image/png"},
    {"wOFF", "font/woff"},
    {"wOF2", "font/woff2"},
}};

// Keys are lower case and without the dot, because extensionOf produces that form and the lookup
// compares exactly.
constexpr std::array<KeyedType, 12> EXTENSIONS{{
    {"html", HTML},
    {"js", "text/javascript"},
    {"css", "text/css"},
    {"svg", "image/svg+xml"},
    {"png", "image/png"},
    {"woff", "font/woff"},
    {"woff2", "font/woff2"},
    {"webmanifest", "application/manifest+json"},
    {"wasm", "application/wasm"},
    {"json", "application/json"},
    {"ico", "image/x-icon"},
    {"txt", "text/plain"},
}};

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::ranges::equal(text.substr(0, prefix.size()), prefix, {}, lowerAscii, lowerAscii);
}

// "<!doctype html" or "<html" ending in a space or ">", after an optional
// byte order mark and white space.
bool looksLikeHtmlPage(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    // For nothing but white space the search gives npos; the minimum turns that into the full
    // size, as removing more than the view holds is undefined.
    bytes.remove_prefix(std::min(bytes.find_first_not_of(" \t\n\f\r"), bytes.size()));
    for (std::string_view opening : {std::string_view("<!doctype html"), std::string_view("<html")}) {
        // The strict size test keeps the index below in range, so a bare "<html" does not match,
        // and neither does "<htmlx".
        if (startsWithIgnoringCase(bytes, opening) && bytes.size() > opening.size() &&
            (bytes[opening.size()] == ' ' || bytes[opening.size()] == '>')) {
            return true;
        }
    }
    return false;
}

std::optional<std::string_view> sniffedType(std::string_view bytes) {
    for (const auto& [signature, type] : SIGNATURES) {
        if (bytes.starts_with(signature)) return type;
    }
    if (looksLikeHtmlPage(bytes)) return HTML;
    return std::nullopt;
}

std::string extensionOf(std::string_view fileName) {
    // Without a "/", npos + 1 wraps to 0 and the whole name is kept. Cutting the folders off first
    // keeps the dot of "v1.2/readme" from counting.
    const std::string_view base = fileName.substr(fileName.rfind('/') + 1);
    // The last dot decides: "app.min.js" gives "js".
    const std::size_t dot = base.rfind('.');
    if (dot == std::string_view::npos) return {};
    std::string extension(base.substr(dot + 1));
    std::ranges::transform(extension, extension.begin(), lowerAscii);
    return extension;
}

}  // namespace

std::string_view mediaTypeOf(std::string_view fileName, std::string_view bytes) {
    if (const auto sniffed = sniffedType(bytes)) return *sniffed;
    const std::string extension = extensionOf(fileName);
    const auto known = std::ranges::find(EXTENSIONS, std::string_view(extension), &KeyedType::first);
    return known == EXTENSIONS.end() ? OCTET_STREAM : known->second;
}

}  // namespace tessmoor::shell
