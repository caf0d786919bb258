// tessmoor, the desktop program: one window showing the game's page.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "desktop/gtk/desktop_shell.hpp"
#include "desktop/shell_config.hpp"
#include "desktop/gtk/system_opener.hpp"
#include "update/linux/posix_launcher.hpp"

namespace {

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
    try {
        static tessmoor::shell::SystemOpener opener;  // commands still running at exit use it
        const std::vector<std::string> gameArguments(argv + 1, argv + argc);
        const auto updated = tessmoor::shell::runDesktopShell(tessmoor::shell::SHELL_CONFIG, opener, gameArguments);
        return updated ? startUpdated(*updated) : 0;
    } catch (const std::exception& failure) {
        std::cerr << "tessmoor could not start: " << failure.what() << '\n';
        return 1;
    }
}
