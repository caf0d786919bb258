#pragma once

#include <string>

namespace tessmoor::meta {

// A whole number with en-US digit grouping: 1234567 as "1,234,567".
std::string formatNumber(long long n);

}  // namespace tessmoor::meta
