#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessmoor::update {

// How much of the installer the player sees: "passive" shows progress and
// asks nothing, "basicUi" shows the installer's basic pages, "quiet" shows
// nothing.
enum class InstallMode { Passive, BasicUi, Quiet };

struct InstallOptions {
    InstallMode mode = InstallMode::Passive;
    std::vector<std::string> installerArguments;  // extra, passed as configured
    bool restartAfterInstall = true;
    std::vector<std::string> gameArguments;  // the running game's, without the program path
};

// What the system shell starts: the program, and its arguments, each
// already quoted for the command line.
struct InstallerCommandLine {
    std::string program;
    std::vector<std::string> arguments;

    // The arguments joined by single spaces, as the system shell takes them.
    std::string parameters() const;
};

// A setup program: the mode ("/P", "/S" or nothing for basicUi), "/UPDATE",
// and when restarting "/R" (not in basicUi), "/ARGS" and the game's
// arguments quoted for the command line; then the extra arguments.
InstallerCommandLine setupProgramCommandLine(const std::string& installerPath, const InstallOptions& options);

// A Windows Installer package: msiexec.exe from `systemRoot`'s System32
// (plain "msiexec.exe" when it is empty), "/i", the package, the mode
// ("/passive", "/quiet" or "/qb+"), "/promptrestart", the extra arguments,
// and when restarting "AUTOLAUNCHAPP=True" and LAUNCHAPPARGS= with the
// game's arguments in the package's quoting.
InstallerCommandLine windowsInstallerCommandLine(const std::string& packagePath, std::string_view systemRoot,
                                                 const InstallOptions& options);

}  // namespace tessmoor::update
