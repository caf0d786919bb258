/*
 * Answers small questions about a request or an address from its text alone, keeping no state, so
 * the functions may be called in any order and from several threads. Host and origin checks
 * compare against fixed lists and refuse whatever is not on them. The remaining functions read an
 * Accept-Encoding header, map a target to a page path and recognise hashed file names, working on
 * views into the caller's text instead of copies.
 */
#include "server/serve_rules.hpp"

#include <algorithm>
#include <array>
#include <cctype>

#include "serving/page_origin.hpp"

namespace tessmoor::serve {
namespace {

// What a desktop page may ask for from its own origin. A GET of the calendar
// needs no preflight; the JSON POSTs do.
struct CrossOriginCall {
    std::string_view method;
    std::string_view path;
};
// Both isCrossOriginPath and allowedOrigin read this table, so a new row opens a path in both at
// once. Methods and paths match exactly, case included.
constexpr std::array<CrossOriginCall, 3> CROSS_ORIGIN_CALLS{{
    {"POST", "/api/sync"},
    {"POST", "/api/hello"},
    {"GET", "/seasons.json"},
}};

// The desktop page's origin is the shell's local host name under the Linux
// program's own scheme or, in the Windows program, under plain HTTP.
constexpr std::array<std::string_view, 2> DESKTOP_SCHEMES{shell::PAGE_SCHEME, "http"};
constexpr std::array<std::string_view, 3> LOOPBACK_NAMES{"127.0.0.1", "localhost", "[::1]"};
constexpr std::size_t HASH_LENGTH = 8;

// std::tolower is undefined for negative values other than EOF, and a plain char may be negative,
// hence the cast to unsigned char first.
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool isHashCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool isDesktopOrigin(std::string_view origin) {
    return std::any_of(DESKTOP_SCHEMES.begin(), DESKTOP_SCHEMES.end(), [origin](std::string_view scheme) {
        return origin == std::string(scheme) + "://" + std::string(shell::PAGE_HOST);
    });
}

}  // namespace

bool isLoopbackAddress(std::string_view address) {
    return address == "localhost" || address == "::1" || address == "[::1]" || address.starts_with("127.");
}

// The last colon starts a port only when no bracket closes after it: "[::1]:8080" gives the name
// "[::1]" and the port "8080", while the last colon of "[::1]" lies inside the brackets and the
// whole text stays the name. A colon with nothing after it, as in "localhost:", is refused because
// allDigits rejects empty text.
bool isLoopbackHostHeader(std::string_view host) {
    std::string_view name = host;
    const std::size_t colon = host.rfind(':');
    // A colon after the name, outside the brackets of an IPv6 address.
    if (colon != std::string_view::npos && host.find(']', colon) == std::string_view::npos) {
        if (!allDigits(host.substr(colon + 1))) return false;
        name = host.substr(0, colon);
    }
    return std::any_of(LOOPBACK_NAMES.begin(), LOOPBACK_NAMES.end(),
                       [name](std::string_view known) { return equalsIgnoringCase(name, known); });
}

bool isCrossOriginPath(std::string_view path) {
    return std::any_of(CROSS_ORIGIN_CALLS.begin(), CROSS_ORIGIN_CALLS.end(),
                       [path](const CrossOriginCall& call) { return call.path == path; });
}

// Method and path must match in the same row, so a GET of "/api/sync" gets nothing even from a
// desktop page.
std::optional<std::string> allowedOrigin(std::string_view method, std::string_view path, std::string_view origin) {
    const bool open =
        std::any_of(CROSS_ORIGIN_CALLS.begin(), CROSS_ORIGIN_CALLS.end(),
                    [&](const CrossOriginCall& call) { return call.method == method && call.path == path; });
    if (!open || !isDesktopOrigin(origin)) return std::nullopt;
    return std::string(origin);
}

// Takes one comma-separated item per turn, and the first "br" item decides. For "gzip, br;q=0.5"
// the first turn skips gzip, and the second finds the weight "0.5", whose 5 makes it nonzero, so
// brotli is accepted.
bool acceptsBrotli(std::string_view acceptEncoding) {
    while (!acceptEncoding.empty()) {
        const std::size_t comma = acceptEncoding.find(',');
        std::string_view item = acceptEncoding.substr(0, comma);
        acceptEncoding = comma == std::string_view::npos ? std::string_view{} : acceptEncoding.substr(comma + 1);
        const std::size_t semicolon = item.find(';');
        if (!equalsIgnoringCase(trimmed(item.substr(0, semicolon)), "br")) continue;
        if (semicolon == std::string_view::npos) return true;
        // "q=0", "q=0.0" or "q=0.000" refuse it; any other weight accepts it.
        const std::string_view weight = trimmed(item.substr(semicolon + 1));
        if (!weight.starts_with("q=") && !weight.starts_with("Q=")) return true;
        const std::string_view value = weight.substr(2);
        const bool zero =
            !value.empty() && value.find_first_not_of("0.") == std::string_view::npos && value.front() == '0';
        return !zero;
    }
    return false;
}

// The folder counts only as a whole path segment: "/tessmoor/a.js" becomes "/a.js", but
// "/tessmoorish" comes back unchanged. A bare "/tessmoor" gives an empty path, not "/". The result
// points into `target` and must not outlive it.
std::string_view pagePath(std::string_view target) {
    if (!target.starts_with(GAME_FOLDER)) return target;
    const std::string_view rest = target.substr(GAME_FOLDER.size());
    return rest.empty() || rest.find_first_of("/?#") == 0 ? rest : target;
}

bool isContentHashed(std::string_view assetPath) {
    if (!assetPath.starts_with("/assets/")) return false;
    const std::string_view name = assetPath.substr(assetPath.rfind('/') + 1);
    const std::size_t dot = name.rfind('.');
    const std::string_view stem = name.substr(0, dot);
    // The stem needs at least one character, a dash and the hash, so ten in all. In
    // "index-AbC123_z" (14 characters) the dash is looked for at 14 - 8 - 1 = 5.
    if (stem.size() < HASH_LENGTH + 2 || stem[stem.size() - HASH_LENGTH - 1] != '-') return false;
    const std::string_view hash = stem.substr(stem.size() - HASH_LENGTH);
    return std::all_of(hash.begin(), hash.end(), isHashCharacter);
}

}  // namespace tessmoor::serve
