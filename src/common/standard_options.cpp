/*
 * Composes the answers programs share for help, version and usage mistakes, and returns them so
 * that the caller chooses the stream and exit status.
 */
#include "common/standard_options.hpp"

namespace tessmoor {
namespace {

constexpr std::string_view STANDARD_OPTIONS =
    "  -h, --help      print this help and exit\n"
    "  --version       print the version and exit\n";

}  // namespace

std::optional<std::string> standardAnswer(const ProgramText& program, std::string_view firstArgument) {
    if (firstArgument == "--help" || firstArgument == "-h") {
        // The option lines follow directly, so the usage must end with a line break.
        return std::string(program.usage) + std::string(STANDARD_OPTIONS);
    }
    // Arguments must match whole: "--version=1" gives none.
    if (firstArgument == "--version") return std::string(program.name) + " " + std::string(program.version) + "\n";
    return std::nullopt;
}

std::string usageProblem(std::string_view name, std::string_view problem) {
    const std::string program(name);
    return program + ": " + std::string(problem) + "\nTry '" + program + " --help' for more information.\n";
}

}  // namespace tessmoor
