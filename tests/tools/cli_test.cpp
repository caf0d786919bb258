/*
 * Tests a runCommand that takes the arguments alone and returns the JSON text itself, with no
 * status beside it. Results are compared as exact text where the order of keys matters and as
 * parsed JSON elsewhere, while bad arguments must throw UsageError. The last test starts the built
 * program to see how these two results become an exit status and printed text.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "cli_commands.hpp"

using nlohmann::json;
using tessmoor::cli::runCommand;
using tessmoor::cli::UsageError;

namespace {

// Text that is not JSON makes parse throw, which fails the calling test.
json run(std::vector<std::string> args) { return json::parse(runCommand(args)); }

struct Outcome {
    int status;
    std::string out;
};

// The shell splits args at spaces and merges standard error into standard output, so out holds
// messages as well as JSON.
Outcome runProgram(const std::string& args) {
    const std::string command = std::string(TESSMOOR_CLI) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    Outcome outcome{-1, ""};
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) outcome.out += buffer.data();
    // pclose comes after the reading loop because it closes the pipe and waits for the program to
    // end; the exit code is then taken from its wait status.
    outcome.status = WEXITSTATUS(pclose(pipe));
    return outcome;
}

}  // namespace

TEST(Cli, DealPrintsKindsPerTileId) {
    const std::string text = runCommand({"deal", "--layout", "garden", "--seed", "7919", "--kinds", "12"});
    // Position 0 makes rfind a prefix test. Comparing text rather than parsed JSON also fixes the
    // order of the keys.
    EXPECT_EQ(text.rfind("{\"layout\":\"garden\",\"seed\":7919,\"kinds\":[30,30,2,11,", 0), 0u);
    EXPECT_NE(text.find("],\"placed\":true,\"shuffles\":0}"), std::string::npos);

    const json shuffled = run({"deal", "--shuffles", "1", "--kinds", "12", "--seed", "7919", "--layout", "garden"});
    EXPECT_EQ(shuffled["kinds"][0], 14);
    EXPECT_EQ(shuffled["shuffles"], 1);
    // The top of both ranges: 4294967295 is 2^32 - 1, and one more is refused below, as is a kind
    // count of 43.
    EXPECT_EQ(run({"deal", "--layout", "turtle", "--seed", "4294967295", "--kinds", "42"})["kinds"].size(), 174u);
}

TEST(Cli, LevelAndDaily) {
    EXPECT_EQ(runCommand({"level", "0"}),
              R"({"index":0,"name":"Jade Garden 1","layout":"garden","tiles":54,"kinds":12,"target":119,"seed":7919})");
    EXPECT_EQ(run({"level", "59"})["name"], "Dragon Peak 12");
    EXPECT_EQ(runCommand({"daily", "2025-01-01"}), R"({"day":"2025-01-01","seed":2869255187,"layout":"heart"})");
    EXPECT_EQ(run({"daily", "2024-02-29"})["day"], "2024-02-29");
}

TEST(Cli, BadArgumentsAreUsageErrors) {
    // Numbers must be whole and in range, with nothing after the digits. Days need two-digit
    // months and must exist, so 2023-02-29 is refused while 2024-02-29 passes above.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"play"},
        {"deal"},
        {"deal", "--layout", "moon", "--seed", "1", "--kinds", "12"},
        {"deal", "--layout", "garden", "--seed", "-1", "--kinds", "12"},
        {"deal", "--layout", "garden", "--seed", "4294967296", "--kinds", "12"},
        {"deal", "--layout", "garden", "--seed", "12x", "--kinds", "12"},
        {"deal", "--layout", "garden", "--seed", "1", "--kinds", "43"},
        {"deal", "--layout", "garden", "--seed", "1"},
        {"deal", "--layout", "garden", "--seed", "1", "--kinds", "12", "--shuffles"},
        {"deal", "--layout", "garden", "--seed", "1", "--kinds", "12", "--seed", "2"},
        {"deal", "--layout", "garden", "--seed", "1", "--kinds", "12", "--colour", "red"},
        {"level"},
        {"level", "60"},
        {"level", "one"},
        {"level", "1", "2"},
        {"daily"},
        {"daily", "2025-1-01"},
        {"daily", "2025-13-01"},
        {"daily", "2023-02-29"},
        {"daily", "2025-04-31"},
        {"daily", "2025-01-00"},
    };
    for (const auto& args : cases) {
        // The arguments joined with spaces, to name the failing row.
        std::string line;
        for (const auto& a : args) line += a + " ";
        EXPECT_THROW(runCommand(args), UsageError) << line;
    }
}

TEST(Cli, ProgramExitsZeroWithJsonOrTwoWithAMessage) {
    const Outcome good = runProgram("level 3");
    EXPECT_EQ(good.status, 0);
    // Parsing the merged output also shows that a successful run writes nothing but JSON to either
    // stream.
    EXPECT_EQ(json::parse(good.out)["layout"], "heart");

    const Outcome bad = runProgram("level 77");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.out.find("tessmoor-cli: the level index must be a whole number from 0 to 59"), std::string::npos);
    // A usage error prints the usage text as well as the reason.
    EXPECT_NE(bad.out.find("usage:"), std::string::npos);
}
