/*
 * Turns one request head into the bytes of one reply and decides whether the connection lives on.
 * The parser's verdict comes first, then the method check, and the handler runs last, so it sees
 * neither malformed heads nor methods other than GET and HEAD.
 */
#include "http_exchange.hpp"

#include <variant>

#include "http_request.hpp"
#include "http_response.hpp"

namespace tessmoor::http {
namespace {

shell::Response errorResponse(int status) {
    return shell::plainTextResponse(status, std::string(reasonPhrase(status)) + "\n");
}

Reply closingReply(const shell::Response& response) { return Reply{formatResponse(response, true, false), false}; }

Reply methodNotAllowed() {
    shell::Response response = errorResponse(405);
    response.headers.emplace_back("Allow", "GET, HEAD");
    return closingReply(response);
}

}  // namespace

Reply answerRequest(std::string_view head, const RequestHandler& handler) {
    const ParsedHead parsed = parseRequestHead(head);
    if (const auto* bad = std::get_if<BadRequest>(&parsed)) return refuseRequest(bad->status);

    const auto& request = std::get<RequestHead>(parsed);
    if (request.method != "GET" && request.method != "HEAD") return methodNotAllowed();
    // The unread body would be taken for the next request head, so "Content-Length: 5" closes the
    // connection even when keep-alive was offered.
    const bool keepAlive = request.keepAlive && !request.hasBody;
    return Reply{formatResponse(handler(request.target), request.method == "GET", keepAlive), keepAlive};
}

Reply refuseRequest(int status) { return closingReply(errorResponse(status)); }

}  // namespace tessmoor::http
