/*
 * Prefers the environment variable and prompts only when it is unset.
 */
#include "cli/cli_password.hpp"

#include <cstdlib>
#include <iostream>

namespace tessmoor::cli {

std::optional<std::string> releaseKeyPasswordFromOutside() {
    if (const char* fromEnvironment = std::getenv(RELEASE_PASSWORD_VARIABLE)) return fromEnvironment;
    // Standard error keeps the prompt out of standard output.
    std::cerr << "tessmoor-cli: the secret key's password (one line on standard input): " << std::flush;
    std::string line;
    if (!std::getline(std::cin, line)) return std::nullopt;
    // getline drops only the "\n" of a "\r\n" line end.
    if (line.ends_with('\r')) line.pop_back();
    return line;
}

}  // namespace tessmoor::cli
