#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessmoor::update {

// Request headers as name and value, in the order they are sent.
using HeaderList = std::vector<std::pair<std::string, std::string>>;

// Why the caller's headers cannot be sent (a name that is not an HTTP token,
// a CR, LF or NUL in a value, which would end the header early); nothing
// when all of them can.
std::optional<std::string> headersProblem(const HeaderList& headers);

// The headers to send: Accept with the default value unless the caller's
// headers hold an Accept of their own, then the caller's headers.
HeaderList requestHeaders(std::string_view defaultAccept, const HeaderList& headers);

}  // namespace tessmoor::update
