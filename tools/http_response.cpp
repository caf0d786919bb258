/*
 * Builds the reply by appending to a single string in the order the bytes are sent. The status
 * line takes its phrase from a small table, and a status missing there still gets a complete line
 * with "Unknown".
 */
#include "http_response.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace tessmoor::http {
namespace {

// The array size is spelled out, so a new status needs the 7 raised as well.
constexpr std::array<std::pair<int, std::string_view>, 7> REASONS{{
    {200, "OK"},
    {400, "Bad Request"},
    {404, "Not Found"},
    {405, "Method Not Allowed"},
    {431, "Request Header Fields Too Large"},
    {500, "Internal Server Error"},
    {505, "HTTP Version Not Supported"},
}};

void appendField(std::string& out, std::string_view name, std::string_view value) {
    out.append(name).append(": ").append(value).append("\r\n");
}

}  // namespace

std::string_view reasonPhrase(int status) {
    const auto known = std::ranges::find(REASONS, status, &std::pair<int, std::string_view>::first);
    // Both results view string literals, so they stay valid for good.
    return known == REASONS.end() ? "Unknown" : known->second;
}

std::string formatResponse(const shell::Response& response, bool withBody, bool keepAlive) {
    std::string out = "HTTP/1.1 " + std::to_string(response.status) + " ";
    out.append(reasonPhrase(response.status)).append("\r\n");
    appendField(out, "Content-Type", response.mediaType);
    appendField(out, "Content-Length", std::to_string(response.body.size()));
    appendField(out, "Cache-Control", "no-cache");
    for (const auto& [name, value] : response.headers) appendField(out, name, value);
    appendField(out, "Connection", keepAlive ? "keep-alive" : "close");
    // This empty line ends the header fields and is needed even when no body follows.
    out.append("\r\n");
    if (withBody) out.append(response.body);
    return out;
}

}  // namespace tessmoor::http
