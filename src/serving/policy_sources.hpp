#pragma once

#include <string>
#include <string_view>

#include "serving/content_policy.hpp"

namespace tessmoor::shell {

// "scheme://host[:port]" of an absolute address: everything before the path,
// query text or fragment.
std::string originOf(std::string_view address);

// The sources the page needs: the maker's site of this build's settings and
// the game service under `serviceBase`. The shell adds its own script
// sources and bridge endpoint to these.
ContentPolicySources policySourcesFor(std::string_view serviceBase);

// The same, with the game service of this build's settings.
ContentPolicySources defaultPolicySources();

}  // namespace tessmoor::shell
