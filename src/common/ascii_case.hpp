#pragma once

#include <string_view>

namespace tessmoor::shell {

// Equality of two texts with ASCII letters compared without regard to case,
// as for URL schemes and HTML keywords.
bool equalIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace tessmoor::shell
