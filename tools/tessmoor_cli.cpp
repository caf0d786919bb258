// Command-line access to the board engine for tools and people: deals, the
// level table and the daily puzzle as JSON on standard output.
#include <iostream>

#include "cli_commands.hpp"

int main(int argc, char** argv) {
    try {
        std::cout << tessmoor::cli::runCommand({argv + 1, argv + argc}) << '\n';
        return 0;
    } catch (const tessmoor::cli::UsageError& error) {
        std::cerr << "tessmoor-cli: " << error.what() << '\n' << tessmoor::cli::USAGE;
        return 2;
    }
}
