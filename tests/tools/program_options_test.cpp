// What each program does with --help, --version and a command line it
// cannot follow: the exit status and what goes to which stream.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "version.hpp"

namespace {

// The streams are kept apart here, since the tests check which of the two a text goes to.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sends each stream to its own file, reads both back once the program has ended, and then removes
// them. Input comes from /dev/null, so a program that reads it meets the end at once instead of
// waiting.
Outcome runProgram(const std::string& program, const std::string& args) {
    // ctest runs the cases side by side: each process writes files of its own.
    const std::filesystem::path folder = testing::TempDir();
    // The process id keeps processes apart. Calls within one process share the two names, which
    // works because they run one after another.
    const std::string id = std::to_string(getpid());
    const auto out = folder / ("program_out_" + id + ".txt");
    const auto err = folder / ("program_err_" + id + ".txt");
    const std::string command = program + " " + args + " >" + out.string() + " 2>" + err.string() + " </dev/null";
    const int status = std::system(command.c_str());
    // A program ended by a signal has no exit code and is given -1, which matches no expected
    // status.
    Outcome outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, fileText(out), fileText(err)};
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return outcome;
}

// Has to stand above CASES, which uses it: objects at namespace scope in one file are initialized
// from top to bottom.
const std::string VERSION_TEXT(tessmoor::VERSION);

struct Case {
    // Becomes part of the gtest name, so it must be unique in the table and made of letters and
    // digits.
    const char* name;
    std::string program;
    std::string args;
    int status;
    std::string outStart;  // what standard output begins with
    std::string err;       // standard error, whole
};

// gtest finds this by the argument's type and prints the name in place of the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The last line of a refused command, newline included, because err is compared whole.
std::string hint(const std::string& name) { return "Try '" + name + " --help' for more information.\n"; }

// A refusal exits with 2 and names the first argument that does not fit. In "x --help" that is x,
// so a later --help does not rescue the command line.
const Case CASES[] = {
    {"DesktopVersion", TESSMOOR_DESKTOP, "--version", 0, "tessmoor " + VERSION_TEXT + "\n", ""},
    {"DesktopHelp", TESSMOOR_DESKTOP, "--help", 0, "usage: tessmoor [--help | --version]\n", ""},
    {"DesktopShortHelp", TESSMOOR_DESKTOP, "-h", 0, "usage: tessmoor [--help | --version]\n", ""},
    {"DesktopUnknown", TESSMOOR_DESKTOP, "--fullscreen", 2, "",
     "tessmoor: unknown argument \"--fullscreen\"\n" + hint("tessmoor")},
    {"DesktopHelpLater", TESSMOOR_DESKTOP, "x --help", 2, "", "tessmoor: unknown argument \"x\"\n" + hint("tessmoor")},
    {"ServeVersion", TESSMOOR_SERVE, "--version", 0, "tessmoor-serve " + VERSION_TEXT + "\n", ""},
    {"ServeHelp", TESSMOOR_SERVE, "--help", 0, "usage: tessmoor-serve --port N", ""},
    {"ServeUnknown", TESSMOOR_SERVE, "--verbose", 2, "",
     "tessmoor-serve: unknown option \"--verbose\"\n" + hint("tessmoor-serve")},
    {"ServeNothing", TESSMOOR_SERVE, "", 2, "", "tessmoor-serve: --port is required\n" + hint("tessmoor-serve")},
    {"CliVersion", TESSMOOR_CLI, "--version", 0, "tessmoor-cli " + VERSION_TEXT + "\n", ""},
    {"CliHelp", TESSMOOR_CLI, "-h", 0, "usage:\n  tessmoor-cli deal", ""},
    {"CliUnknown", TESSMOOR_CLI, "--verbose", 2, "",
     "tessmoor-cli: unknown command \"--verbose\"\n" + hint("tessmoor-cli")},
    {"CliNothing", TESSMOOR_CLI, "", 2, "", "tessmoor-cli: a command is needed\n" + hint("tessmoor-cli")},
};

// The table's cases run as Programs/ProgramOptions, so the plain TEST at the end can use the same
// suite name without a clash.
class ProgramOptions : public testing::TestWithParam<Case> {};

TEST_P(ProgramOptions, AnswerAsConventional) {
    const Case& c = GetParam();
    const Outcome outcome = runProgram(c.program, c.args);
    EXPECT_EQ(outcome.status, c.status);
    // Help texts are given by their beginning alone, so the output is cut to that length first.
    // The whole output is shown on failure.
    EXPECT_EQ(outcome.out.substr(0, c.outStart.size()), c.outStart) << outcome.out;
    EXPECT_EQ(outcome.err, c.err);
    // A check of the beginning would let further output through, so a refused command line has to
    // be shown to print nothing on standard output.
    if (c.status != 0) {
        EXPECT_EQ(outcome.out, "");
    }
}

// The last argument replaces gtest's running index with the name from the table, as in
// Programs/ProgramOptions.AnswerAsConventional/CliHelp.
INSTANTIATE_TEST_SUITE_P(Programs, ProgramOptions, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Every help lists the options every program takes, and is short enough
// to read without scrolling.
TEST(ProgramOptions, HelpsListTheStandardOptions) {
    for (const std::string program : {TESSMOOR_DESKTOP, TESSMOOR_SERVE, TESSMOOR_CLI}) {
        const Outcome outcome = runProgram(program, "--help");
        // The space after the option is part of the search, so a longer option that merely begins
        // the same way does not match.
        EXPECT_NE(outcome.out.find("  -h, --help "), std::string::npos) << program;
        EXPECT_NE(outcome.out.find("  --version "), std::string::npos) << program;
        // Counts line ends, so a help text may have at most 24 lines.
        EXPECT_LE(std::count(outcome.out.begin(), outcome.out.end(), '\n'), 24) << program;
    }
}

}  // namespace
