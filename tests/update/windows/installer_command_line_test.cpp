/*
 * Checks the command lines that start a Windows installer, with one table of cases for setup
 * programs and one for packages that msiexec installs. Both tests build a line from install
 * options and compare its program and its joined parameters with the expected text. The two kinds
 * quote the game's arguments by different rules: backslash escapes for a setup program, doubled
 * quotes inside a property for msiexec. A change to either rule shows up as a differing parameter
 * text in the cases that use it.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/case_names.hpp"
#include "update/windows/installer_command_line.hpp"

using tessmoor::update::InstallMode;
using tessmoor::update::InstallOptions;
using tessmoor::update::setupProgramCommandLine;
using tessmoor::update::windowsInstallerCommandLine;

namespace {

using Arguments = std::vector<std::string>;

// The empty list holds extra arguments for the installer itself, and true asks for a restart. The
// game's arguments come last and stay separate from the installer's.
InstallOptions restartingWith(Arguments gameArguments) { return {InstallMode::Passive, {}, true, gameArguments}; }

struct LineCase {
    InstallOptions options;
    // A view is enough here, since the expected texts are literals that live as long as the
    // program.
    std::string_view parameters;
};

// Names the case in a failure, in place of its bytes.
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.parameters; }

class SetupProgramLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(SetupProgramLineTest, AsksForAnUpdateAndARestart) {
    const auto line = setupProgramCommandLine(R"(C:\Temp\tessmoor-0.2.5-installer.exe)", GetParam().options);
    // The path is passed on unchanged as the program and is not repeated in the parameters.
    EXPECT_EQ(line.program, R"(C:\Temp\tessmoor-0.2.5-installer.exe)");
    EXPECT_EQ(line.parameters(), GetParam().parameters);
}

INSTANTIATE_TEST_SUITE_P(
    Options, SetupProgramLineTest,
    testing::Values(LineCase{restartingWith({}), "/P /UPDATE /R /ARGS"},
                    LineCase{{InstallMode::Quiet, {}, true, {}}, "/S /UPDATE /R /ARGS"},
                    LineCase{{InstallMode::BasicUi, {}, true, {"--windowed"}}, "/UPDATE /ARGS --windowed"},
                    LineCase{{InstallMode::Passive, {}, false, {"--windowed"}}, "/P /UPDATE"},
                    LineCase{{InstallMode::BasicUi, {"/NCRC"}, false, {}}, "/UPDATE /NCRC"},
                    LineCase{{InstallMode::Passive, {"/D=C:\\Games", "/NCRC"}, true, {"a b"}},
                             R"(/P /UPDATE /R /ARGS "a b" /D=C:\Games /NCRC)"},
                    LineCase{restartingWith({"--level", "3"}), "/P /UPDATE /R /ARGS --level 3"},
                    LineCase{restartingWith({""}), R"(/P /UPDATE /R /ARGS "")"},
                    LineCase{restartingWith({"a\tb"}), "/P /UPDATE /R /ARGS \"a\tb\""},
                    LineCase{restartingWith({"a b"}), R"(/P /UPDATE /R /ARGS "a b")"},
                    LineCase{restartingWith({"/fullscreen"}), R"(/P /UPDATE /R /ARGS "/fullscreen")"},
                    LineCase{restartingWith({R"(say "hi")"}), R"(/P /UPDATE /R /ARGS "say \"hi\"")"},
                    LineCase{restartingWith({R"(a"b)"}), R"(/P /UPDATE /R /ARGS a\"b)"},
                    LineCase{restartingWith({R"(C:\dir\file)"}), R"(/P /UPDATE /R /ARGS C:\dir\file)"},
                    LineCase{restartingWith({R"(a\\"b)"}), R"(/P /UPDATE /R /ARGS a\\\\\"b)"},
                    LineCase{restartingWith({R"(C:\dir\)"}), R"(/P /UPDATE /R /ARGS C:\dir\)"},
                    LineCase{restartingWith({R"(C:\my dir\\)"}), R"(/P /UPDATE /R /ARGS "C:\my dir\\\\")"},
                    LineCase{restartingWith({R"(a b\"c)"}), R"(/P /UPDATE /R /ARGS "a b\\\"c")"},
                    LineCase{restartingWith({"-key=value with space"}),
                             R"(/P /UPDATE /R /ARGS "-key=value with space")"}),
    CaseNumber{});

struct MsiCase {
    // When it is empty, the expected program is plain "msiexec.exe" without a folder.
    std::string_view systemRoot;
    std::string packagePath;
    InstallOptions options;
    std::string_view program;
    // An owned string, unlike the program: launchedWith joins it from two parts, and a view of
    // that temporary would dangle.
    std::string parameters;
};

// Names the case in a failure, in place of its bytes.
void PrintTo(const MsiCase& c, std::ostream* out) { *out << c.packagePath; }

class WindowsInstallerLineTest : public testing::TestWithParam<MsiCase> {};

TEST_P(WindowsInstallerLineTest, StartsMsiexecWithTheRestartRequest) {
    const auto line = windowsInstallerCommandLine(GetParam().packagePath, GetParam().systemRoot, GetParam().options);
    EXPECT_EQ(line.program, GetParam().program);
    EXPECT_EQ(line.parameters(), GetParam().parameters);
}

constexpr std::string_view MSIEXEC = R"(C:\Windows\System32\msiexec.exe)";
// Holds no space, so it appears unquoted in the parameters; the case with "Ann Lee" covers a path
// that needs quotes.
const std::string PACKAGE = R"(C:\Temp\tessmoor-0.2.5-updater-x1\tessmoor.msi)";

// One of the game's arguments, restarting in passive mode.
MsiCase launchedWith(Arguments gameArguments, std::string_view launchAppArgs) {
    // The fixed part ends with a space, so launchAppArgs must be the whole last property, name and
    // outer quotes included.
    return {R"(C:\Windows)", PACKAGE, restartingWith(std::move(gameArguments)), MSIEXEC,
            R"(/i C:\Temp\tessmoor-0.2.5-updater-x1\tessmoor.msi /passive /promptrestart AUTOLAUNCHAPP=True )" +
                std::string(launchAppArgs)};
}

// The game's arguments are joined into one quoted property, in which each inner quote is doubled.
// So a b is first quoted as "a b", then doubled to ""a b"", then enclosed as """a b""". An empty
// argument becomes six quotes. For an argument that begins with "-" and has a "=", just the part
// after the first "=" is quoted; without the dash or the "=" the whole argument is. A tab or a
// leading "/" calls for no quotes here, unlike for a setup program. Extra installer arguments
// stand before AUTOLAUNCHAPP.
INSTANTIATE_TEST_SUITE_P(
    Options, WindowsInstallerLineTest,
    testing::Values(
        // A ZIP package holding a ".msi" file, the game started without arguments.
        MsiCase{R"(C:\Windows)", PACKAGE, restartingWith({}), MSIEXEC,
                R"(/i C:\Temp\tessmoor-0.2.5-updater-x1\tessmoor.msi /passive /promptrestart AUTOLAUNCHAPP=True )"
                R"(LAUNCHAPPARGS="")"},
        MsiCase{"",
                PACKAGE,
                {InstallMode::Quiet, {}, false, {}},
                "msiexec.exe",
                R"(/i C:\Temp\tessmoor-0.2.5-updater-x1\tessmoor.msi /quiet /promptrestart)"},
        MsiCase{R"(D:\WINNT)",
                R"(C:\Users\Ann Lee\Temp\t.msi)",
                {InstallMode::BasicUi, {"/l*v", "log.txt"}, false, {}},
                R"(D:\WINNT\System32\msiexec.exe)",
                R"(/i "C:\Users\Ann Lee\Temp\t.msi" /qb+ /promptrestart /l*v log.txt)"},
        MsiCase{R"(C:\Windows)",
                PACKAGE,
                {InstallMode::Passive, {"REBOOT=ReallySuppress"}, true, {"--level"}},
                MSIEXEC,
                R"(/i C:\Temp\tessmoor-0.2.5-updater-x1\tessmoor.msi /passive /promptrestart REBOOT=ReallySuppress )"
                R"(AUTOLAUNCHAPP=True LAUNCHAPPARGS="--level")"},
        launchedWith({"--level", "3"}, R"(LAUNCHAPPARGS="--level 3")"), launchedWith({""}, R"(LAUNCHAPPARGS="""""")"),
        launchedWith({"a b"}, R"(LAUNCHAPPARGS="""a b""")"),
        launchedWith({R"(say "hi")"}, R"(LAUNCHAPPARGS="""say """"hi""""""")"),
        launchedWith({R"(a"b)"}, R"(LAUNCHAPPARGS="""a""""b""")"),
        launchedWith({"a\tb", "/x", R"(C:\dir\)"}, "LAUNCHAPPARGS=\"a\tb /x C:\\dir\\\""),
        launchedWith({"-key=value with space"}, R"(LAUNCHAPPARGS="-key=""value with space""")"),
        launchedWith({"-key=a=b c"}, R"(LAUNCHAPPARGS="-key=""a=b c""")"),
        launchedWith({R"(-k="v")"}, R"(LAUNCHAPPARGS="-k=""""""v""""""")"),
        launchedWith({"key=value with space"}, R"(LAUNCHAPPARGS="""key=value with space""")"),
        launchedWith({"-flag with space"}, R"(LAUNCHAPPARGS="""-flag with space""")"),
        launchedWith({"-k=v"}, R"(LAUNCHAPPARGS="-k=v")"),
        launchedWith({"a", "b c", ""}, R"(LAUNCHAPPARGS="a ""b c"" """"")")),
    CaseNumber{});

}  // namespace
