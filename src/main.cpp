// tessmoor, the desktop program: one window showing the game's page.
#include <exception>
#include <iostream>

#include "desktop_shell.hpp"
#include "shell_config.hpp"
#include "system_opener.hpp"

int main() {
    try {
        static tessmoor::shell::SystemOpener opener;  // commands still running at exit use it
        tessmoor::shell::runDesktopShell(tessmoor::shell::SHELL_CONFIG, opener);
        return 0;
    } catch (const std::exception& failure) {
        std::cerr << "tessmoor could not start: " << failure.what() << '\n';
        return 1;
    }
}
