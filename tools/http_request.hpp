#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace tessmoor::http {

// The longest request head (request line, header fields and the blank line
// after them) the server reads; a longer one is answered with 431.
inline constexpr std::size_t MAX_HEAD_BYTES = 16 * 1024;

// What the server needs from a well-formed request head.
struct RequestHead {
    std::string method;
    std::string target;      // origin form: starts with "/", may carry "?query"
    bool keepAlive = false;  // the client offers the connection for further requests
    bool hasBody = false;    // a body follows the head
};

// A head that cannot be served, with the status it earns.
struct BadRequest {
    int status;
};

using ParsedHead = std::variant<RequestHead, BadRequest>;

// Parses an HTTP/1.x request head given without its final blank line (lines
// separated by CRLF). Malformed heads give 400; a major version other than 1
// gives 505. An HTTP/1.1 request must name exactly one Host.
ParsedHead parseRequestHead(std::string_view head);

}  // namespace tessmoor::http
