#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace tessmoor::cli {

// A bad argument; its text is shown to the user.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Runs one command line (without the program name) and returns the JSON
// object it prints; throws UsageError for a bad argument.
std::string runCommand(const std::vector<std::string>& args);

inline constexpr const char* USAGE =
    "usage:\n"
    "  tessmoor-cli deal --layout ID --seed N --kinds K [--shuffles S]\n"
    "  tessmoor-cli level I\n"
    "  tessmoor-cli daily YYYY-MM-DD\n";

}  // namespace tessmoor::cli
