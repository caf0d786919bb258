/*
 * Checks a request head strictly and boils it down to the facts that decide the reply. The head is
 * cut into lines, the first is split and checked, and the others are folded one by one into a
 * summary, from which the Host rule and keep-alive are settled at the end. The steps in between
 * work on views into the caller's text; the final result holds copies, so it may outlive the head.
 */
#include "http_request.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <vector>

namespace tessmoor::http {
namespace {

constexpr std::string_view CRLF = "\r\n";
constexpr BadRequest MALFORMED{400};
constexpr BadRequest UNSUPPORTED_VERSION{505};

struct Version {
    int major;
    int minor;
};

// The header fields that decide how the request is served.
struct FieldSummary {
    // Each value is added behind a comma, so "Close" is stored as ",close"; the empty item in
    // front matches no token asked for.
    std::string connection;  // all Connection values, comma-joined, lower case
    int hostCount = 0;
    bool hasBody = false;
};

// Unlike std::tolower this ignores the locale and is defined for negative char values.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowered(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), lowerAscii);
    return result;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isToken(std::string_view text) {
    constexpr std::string_view punctuation = "!#$%&'*+-.^_`|~";
    return !text.empty() && std::ranges::all_of(text, [&](char c) {
        return isDigit(c) || (lowerAscii(c) >= 'a' && lowerAscii(c) <= 'z') ||
               punctuation.find(c) != std::string_view::npos;
    });
}

bool isOriginFormTarget(std::string_view target) {
    return target.starts_with('/') && std::ranges::all_of(target, [](char c) {
               const auto byte = static_cast<unsigned char>(c);
               return byte > 0x20 && byte < 0x7f;
           });
}

bool isFieldValue(std::string_view value) {
    return std::ranges::all_of(value, [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative without the cast and fail the
        // 0x20 test; with it they are accepted.
        const auto byte = static_cast<unsigned char>(c);
        return byte == '\t' || (byte >= 0x20 && byte != 0x7f);
    });
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    // Text of blanks alone must leave here, because substr throws when its start is npos.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string_view> splitLines(std::string_view head) {
    std::vector<std::string_view> lines;
    // With "<=" an empty head still yields one empty line, so the caller may use front(). For
    // "a\r\nb" the starts are 0, 3 and then 6, which is past the size 4 and ends the loop.
    for (std::size_t start = 0; start <= head.size();) {
        const std::size_t end = std::min(head.find(CRLF, start), head.size());
        lines.push_back(head.substr(start, end - start));
        start = end + CRLF.size();
    }
    return lines;
}

// "HTTP/d.d", one digit each.
std::optional<Version> parseVersion(std::string_view text) {
    // The length is tested first, which makes the fixed indexes below valid.
    if (text.size() != 8 || !text.starts_with("HTTP/") || !isDigit(text[5]) || text[6] != '.' || !isDigit(text[7])) {
        return std::nullopt;
    }
    return Version{text[5] - '0', text[7] - '0'};
}

// Method, target and version, separated by single spaces.
std::optional<std::array<std::string_view, 3>> splitRequestLine(std::string_view line) {
    const std::size_t first = line.find(' ');
    const std::size_t second = line.find(' ', first + 1);
    if (first == std::string_view::npos || second == std::string_view::npos ||
        line.find(' ', second + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    // In "GET /a HTTP/1.1" the spaces are at 3 and 6, so the target is the 2 characters from 4. A
    // third space was refused above.
    return std::array{line.substr(0, first), line.substr(first + 1, second - first - 1), line.substr(second + 1)};
}

bool isDecimal(std::string_view text) { return !text.empty() && std::ranges::all_of(text, isDigit); }

// Adds one "Name: value" line to the summary; false when it is malformed.
bool addField(FieldSummary& summary, std::string_view line) {
    const std::size_t colon = line.find(':');
    // The name must reach right up to the colon, so "Host : x" fails, as does a continuation line
    // that starts with a blank.
    if (colon == std::string_view::npos || !isToken(line.substr(0, colon))) return false;
    const std::string name = lowered(line.substr(0, colon));
    const std::string_view value = trimmed(line.substr(colon + 1));
    if (!isFieldValue(value)) return false;

    if (name == "host") ++summary.hostCount;
    if (name == "connection") summary.connection.append(",").append(lowered(value));
    if (name == "transfer-encoding") summary.hasBody = true;
    if (name == "content-length") {
        if (!isDecimal(value)) return false;
        // Looking for a digit other than 0 avoids converting the number, so no length can
        // overflow. "000" means no body, and a later zero does not undo a body already announced.
        summary.hasBody = summary.hasBody || value.find_first_not_of('0') != std::string_view::npos;
    }
    return true;
}

bool listsToken(std::string_view commaList, std::string_view token) {
    for (std::size_t start = 0; start <= commaList.size();) {
        const std::size_t end = std::min(commaList.find(',', start), commaList.size());
        // Whole items are compared, so "close-later" does not count as "close".
        if (trimmed(commaList.substr(start, end - start)) == token) return true;
        start = end + 1;
    }
    return false;
}

// HTTP/1.0 closes unless the client asks to keep the connection; later minor versions keep it
// unless the client says close.
bool wantsKeepAlive(Version version, std::string_view connection) {
    if (version.minor == 0) return listsToken(connection, "keep-alive");
    return !listsToken(connection, "close");
}

}  // namespace

ParsedHead parseRequestHead(std::string_view head) {
    const std::vector<std::string_view> lines = splitLines(head);
    const auto requestLine = splitRequestLine(lines.front());
    if (!requestLine) return MALFORMED;
    const auto [method, target, versionText] = *requestLine;
    const std::optional<Version> version = parseVersion(versionText);
    if (!isToken(method) || !isOriginFormTarget(target) || !version) return MALFORMED;
    // Comes after the check that a version was parsed at all: "HTTP/2.0" earns 505 here, while
    // "HTTP/2" was already refused with 400.
    if (version->major != 1) return UNSUPPORTED_VERSION;

    FieldSummary fields;
    for (std::string_view line : std::span(lines).subspan(1)) {
        if (!addField(fields, line)) return MALFORMED;
    }
    // HTTP/1.0 may leave Host out, but two Host lines are refused in either version.
    if (fields.hostCount > 1 || (version->minor != 0 && fields.hostCount == 0)) return MALFORMED;
    return RequestHead{std::string(method), std::string(target), wantsKeepAlive(*version, fields.connection),
                       fields.hasBody};
}

}  // namespace tessmoor::http
