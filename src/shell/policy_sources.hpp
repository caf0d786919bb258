#pragma once

#include <string>
#include <string_view>

#include "content_policy.hpp"

namespace tessmoor::shell {

// "scheme://host[:port]" of an absolute address: everything before the path,
// query text or fragment.
std::string originOf(std::string_view address);

// The sources the page needs from this build's settings: the maker's site and
// the game service. The shell adds its own script sources and bridge
// endpoint to these.
ContentPolicySources defaultPolicySources();

}  // namespace tessmoor::shell
