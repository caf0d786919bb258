#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessmoor {

// The exit status of a command line a program cannot follow.
inline constexpr int USAGE_STATUS = 2;

// What a program tells about itself when asked on its command line.
struct ProgramText {
    std::string_view name;
    std::string_view version;
    std::string_view usage;  // its own usage lines, without the options every program takes
};

// What every program prints for a first argument of "--help" (or "-h"):
// its usage followed by the lines of these options; and for "--version":
// "NAME VERSION". Nothing for any other command line, which is the
// program's own to read.
std::optional<std::string> standardAnswer(const ProgramText& program, std::string_view firstArgument);

// What a program prints on standard error for a command line it cannot
// follow: "NAME: PROBLEM" and where to find the usage.
std::string usageProblem(std::string_view name, std::string_view problem);

}  // namespace tessmoor
