/*
 * Builds a plain-text answer without extra headers, moving the text into the body.
 */
#include "serving/response.hpp"

namespace tessmoor::shell {

Response plainTextResponse(int status, std::string text) {
    return Response{status, "text/plain;charset=utf-8", {}, std::move(text)};
}

}  // namespace tessmoor::shell
