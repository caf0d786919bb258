// tessmoor, the desktop program: one window showing the game's page.
#include <exception>
#include <iostream>
#include <string>

#include "common/standard_options.hpp"
#include "desktop/gtk/desktop_shell.hpp"
#include "desktop/shell_config.hpp"
#include "desktop/gtk/system_opener.hpp"
#include "update/linux/posix_launcher.hpp"

namespace {

constexpr tessmoor::ProgramText PROGRAM{
    .name = "tessmoor",
    .version = tessmoor::shell::SHELL_CONFIG.version,
    .usage =
        "usage: tessmoor [--help | --version]\n"
        "Opens tessmoor, a mahjong solitaire game, in a window.\n\n",
};

// Starts the program an installed update left in place; the game then ends
// as any game does.
int startUpdated(const tessmoor::update::Launch& launch) {
    tessmoor::update::PosixLauncher launcher;
    if (const auto failure = launcher.start(launch.program, launch.arguments)) {
        std::cerr << "tessmoor was updated but could not start again: " << *failure << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        if (const auto answer = tessmoor::standardAnswer(PROGRAM, argv[1])) {
            std::cout << *answer;
            return 0;
        }
        std::cerr << tessmoor::usageProblem(PROGRAM.name, "unknown argument \"" + std::string(argv[1]) + "\"");
        return tessmoor::USAGE_STATUS;
    }
    try {
        static tessmoor::shell::SystemOpener opener;  // commands still running at exit use it
        // The game takes no arguments, so an update starts it again without any.
        const auto updated = tessmoor::shell::runDesktopShell(tessmoor::shell::SHELL_CONFIG, opener, {});
        return updated ? startUpdated(*updated) : 0;
    } catch (const std::exception& failure) {
        std::cerr << "tessmoor could not start: " << failure.what() << '\n';
        return 1;
    }
}
