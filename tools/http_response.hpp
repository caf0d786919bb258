#pragma once

#include <string>
#include <string_view>

#include "response.hpp"

namespace tessmoor::http {

// The standard reason phrase of a status the server sends.
std::string_view reasonPhrase(int status);

// A response as bytes on the wire: status line, Content-Type, Content-Length,
// "Cache-Control: no-cache", the response's own headers, Connection, and the
// body unless `withBody` is false (an answer to HEAD keeps the length of the
// body it leaves out).
std::string formatResponse(const shell::Response& response, bool withBody, bool keepAlive);

}  // namespace tessmoor::http
