#pragma once

#include <optional>
#include <string>

namespace tessmoor::cli {

// Where the release key's password comes from; never from an argument, which
// any user of the machine could read in the process list.
inline constexpr const char* RELEASE_PASSWORD_VARIABLE = "TESSMOOR_RELEASE_KEY_PASSWORD";

// The release key's password: the environment variable when it is set, else
// the first line of standard input (without its line end). Nothing when
// neither gives one.
std::optional<std::string> releaseKeyPasswordFromOutside();

}  // namespace tessmoor::cli
