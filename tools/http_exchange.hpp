#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "response.hpp"

namespace tessmoor::http {

// Answers a GET or HEAD for a request target ("/path?query").
using RequestHandler = std::function<shell::Response(std::string_view target)>;

// The bytes to send for one request, and whether the connection then stays
// open for the next request.
struct Reply {
    std::string bytes;
    bool keepAlive;
};

// The reply to one request head (without its final blank line): GET and HEAD
// go to the handler, other methods get 405, malformed heads their error
// status. The connection is kept only when the client offers it, the request
// was served and no body follows the head (bodies are never read).
Reply answerRequest(std::string_view head, const RequestHandler& handler);

// A plain-text error reply after which the connection is closed.
Reply refuseRequest(int status);

}  // namespace tessmoor::http
