#pragma once

#include <string>
#include <string_view>

namespace tessmoor::shell {

// Replaces every "%" followed by two hex digits with the byte they name, in a
// single pass ("%2525" gives "%25"). A "%" without two hex digits after it is
// kept as it stands, so a broken escape such as "%zz" or a lone "%" simply
// names a file that does not exist instead of failing the request. "+" is
// not a space here: request paths are not form data.
std::string decodePercentEscapes(std::string_view text);

}  // namespace tessmoor::shell
