// Command-line access to the board engine for tools and people: deals, the
// level table, the daily puzzle, checks of the deals and autoplay, as JSON
// on standard output.
#include <ctime>
#include <iostream>

#include "cli/cli_commands.hpp"
#include "common/standard_options.hpp"
#include "version.hpp"

namespace {

constexpr tessmoor::ProgramText PROGRAM{
    .name = "tessmoor-cli", .version = tessmoor::VERSION, .usage = tessmoor::cli::USAGE};

std::string localToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        if (const auto answer = tessmoor::standardAnswer(PROGRAM, argv[1])) {
            std::cout << *answer;
            return 0;
        }
    }
    try {
        const tessmoor::cli::Answer answer = tessmoor::cli::runCommand({argv + 1, argv + argc}, {localToday()});
        std::cout << answer.json << '\n';
        return answer.status;
    } catch (const tessmoor::cli::UsageError& error) {
        std::cerr << tessmoor::usageProblem(PROGRAM.name, error.what());
        return tessmoor::USAGE_STATUS;
    }
}
