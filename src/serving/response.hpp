#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tessmoor::shell {

// One answer to a request of the page origin, independent of the transport
// (web view scheme handler or loopback HTTP) that carries it.
struct Response {
    int status = 200;
    std::string mediaType;
    std::vector<std::pair<std::string, std::string>> headers;  // beyond the media type and length
    std::string body;
};

// A short plain-text answer for a failure status.
Response plainTextResponse(int status, std::string text);

}  // namespace tessmoor::shell
