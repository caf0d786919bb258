#pragma once

#include <string>

namespace tessmoor::platform {

// The shortest decimal text that reads back as the same number, as a
// browser writes numbers: 400, 1.5, 0.1, -2.
std::string shortestDecimal(double value);

}  // namespace tessmoor::platform
