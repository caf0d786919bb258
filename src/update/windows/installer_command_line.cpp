#include "update/windows/installer_command_line.hpp"

namespace tessmoor::update {
namespace {

// Quotes an argument so that the program's command-line reader gives it back
// unchanged: wrapped in quotes when it is empty or holds a tab, a space or a
// "/"; a quote escaped with a backslash, and the backslashes before it (and,
// when wrapped, at the end) doubled.
std::string commandLineArgument(std::string_view argument) {
    const bool wrapped = argument.empty() || argument.find_first_of("\t /") != std::string_view::npos;
    std::string quoted = wrapped ? "\"" : "";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        quoted += c;
        backslashes = 0;
    }
    quoted.append(wrapped ? 2 * backslashes : backslashes, '\\');
    return wrapped ? quoted + "\"" : quoted;
}

std::string withQuotesDoubledTwice(std::string_view text) {
    std::string doubled;
    for (const char c : text) doubled += c == '"' ? std::string(4, '"') : std::string(1, c);
    return doubled;
}

// One of the game's arguments inside the quoted LAUNCHAPPARGS value: as it is
// without spaces and quotes, four quotes when empty, else with its quotes
// made four and wrapped in two quotes on each side ("-key=value" arguments
// keep their "-key=" outside).
std::string launchArgument(std::string_view argument) {
    if (argument.empty()) return "\"\"\"\"";
    if (argument.find_first_of(" \"") == std::string_view::npos) return std::string(argument);
    const std::string escaped = withQuotesDoubledTwice(argument);
    const std::size_t equals = escaped.find('=');
    const std::size_t bare = argument.front() == '-' && equals != std::string::npos ? equals + 1 : 0;
    return escaped.substr(0, bare) + "\"\"" + escaped.substr(bare) + "\"\"";
}

std::string joinedBySpaces(const std::vector<std::string>& parts) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? "" : " ") + parts[i];
    return text;
}

std::string launchAppArgs(const std::vector<std::string>& gameArguments) {
    std::vector<std::string> quoted;
    for (const std::string& argument : gameArguments) quoted.push_back(launchArgument(argument));
    return "LAUNCHAPPARGS=\"" + joinedBySpaces(quoted) + "\"";
}

void append(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

std::vector<std::string> setupProgramArguments(const InstallOptions& options) {
    std::vector<std::string> arguments;
    if (options.mode == InstallMode::Passive) arguments.emplace_back("/P");
    if (options.mode == InstallMode::Quiet) arguments.emplace_back("/S");
    arguments.emplace_back("/UPDATE");
    if (options.restartAfterInstall) {
        if (options.mode != InstallMode::BasicUi) arguments.emplace_back("/R");
        arguments.emplace_back("/ARGS");
        for (const std::string& argument : options.gameArguments) arguments.push_back(commandLineArgument(argument));
    }
    append(arguments, options.installerArguments);
    return arguments;
}

std::string windowsInstallerMode(InstallMode mode) {
    if (mode == InstallMode::Quiet) return "/quiet";
    if (mode == InstallMode::BasicUi) return "/qb+";
    return "/passive";
}

std::string msiexecPath(std::string_view systemRoot) {
    if (systemRoot.empty()) return "msiexec.exe";
    return std::string(systemRoot) + "\\System32\\msiexec.exe";
}

}  // namespace

std::string InstallerCommandLine::parameters() const { return joinedBySpaces(arguments); }

InstallerCommandLine setupProgramCommandLine(const std::string& installerPath, const InstallOptions& options) {
    return {installerPath, setupProgramArguments(options)};
}

InstallerCommandLine windowsInstallerCommandLine(const std::string& packagePath, std::string_view systemRoot,
                                                 const InstallOptions& options) {
    InstallerCommandLine line{
        msiexecPath(systemRoot),
        {"/i", commandLineArgument(packagePath), windowsInstallerMode(options.mode), "/promptrestart"}};
    append(line.arguments, options.installerArguments);
    if (options.restartAfterInstall) {
        line.arguments.emplace_back("AUTOLAUNCHAPP=True");
        line.arguments.push_back(launchAppArgs(options.gameArguments));
    }
    return line;
}

}  // namespace tessmoor::update
