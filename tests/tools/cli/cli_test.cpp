/*
 * Tests the command line tool at two levels. Most cases call runCommand in-process with a fixed
 * day and check the Answer, its status and JSON text, or the UsageError thrown for bad arguments;
 * a few start the built program through a shell to check its exit status and printed text. Where a
 * command wraps the engine, the expected values are worked out again from the engine's own calls,
 * such as levelDef, botPlay and difficultyName. The checks behind verify are also tested directly,
 * with boards and results that the real levels do not produce.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "autoplay.hpp"
#include "cli/cli_commands.hpp"
#include "cli/cli_verify.hpp"
#include "level_difficulty.hpp"
#include "levels.hpp"

using nlohmann::json;
using namespace tessmoor;
using namespace tessmoor::cli;

namespace {

// Stands in for today, so a verify without --from gives the same report on whatever day the tests
// run.
const CommandContext CONTEXT{"2026-12-15"};

Answer answer(const std::vector<std::string>& args) { return runCommand(args, CONTEXT); }

// For commands that must succeed. Tests that compare the exact text use answer() instead, because
// parsing loses the order of keys and the spacing.
json run(const std::vector<std::string>& args) {
    const Answer a = answer(args);
    EXPECT_EQ(a.status, 0);
    return json::parse(a.json);
}

// Joins the arguments for failure messages, to show which row of a table failed.
std::string line(const std::vector<std::string>& args) {
    std::string text;
    for (const auto& a : args) text += a + " ";
    return text;
}

struct Outcome {
    int status;
    std::string out;
};

// Runs the built program through the shell, so args is split at spaces like a typed command line.
// Standard error is merged into out, which lets one search cover both streams.
Outcome runProgram(const std::string& args) {
    const std::string command = std::string(TESSMOOR_CLI) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    Outcome outcome{-1, ""};
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) outcome.out += buffer.data();
    // pclose waits for the program and gives its wait status, from which WEXITSTATUS takes the
    // exit code. It has to follow the reading loop, which ends when the program closes its output.
    outcome.status = WEXITSTATUS(pclose(pipe));
    return outcome;
}

std::vector<std::string> dealArgs(const std::string& seed, const std::string& kinds) {
    return {"deal", "--layout", "heart", "--seed", seed, "--kinds", kinds};
}

}  // namespace

TEST(Cli, DealPrintsKindsPerTileId) {
    const std::string text = answer({"deal", "--layout", "garden", "--seed", "7919", "--kinds", "12"}).json;
    // rfind with position 0 can match at the start alone, so this tests a prefix. The kinds array
    // is indexed by tile id: tile 0 has kind 30 and tile 2 has kind 2.
    EXPECT_EQ(text.rfind("{\"layout\":\"garden\",\"seed\":7919,\"kinds\":[30,30,2,11,", 0), 0u);
    EXPECT_NE(text.find("],\"placed\":true,\"shuffles\":0}"), std::string::npos);

    // The same deal with its options in another order and one shuffle, which turns the kind of
    // tile 0 from 30 into 14.
    const json shuffled = run({"deal", "--shuffles", "1", "--kinds", "12", "--seed", "7919", "--layout", "garden"});
    EXPECT_EQ(shuffled["kinds"][0], 14);
    EXPECT_EQ(shuffled["shuffles"], 1);
    // 4294967295 is 2^32 - 1, the largest seed that the reduction modulo 2^32 leaves as it is.
    EXPECT_EQ(run({"deal", "--layout", "turtle", "--seed", "4294967295", "--kinds", "42"})["kinds"].size(), 174u);
}

TEST(Cli, DealTakesWhatTheEngineTakes) {
    // Seeds are reduced modulo 2^32; kind counts below 4 deal as 4, from 35
    // up alike.
    struct Case {
        // The two commands must print equal JSON, and that includes the seed, so the reduced seed
        // is the one reported.
        std::vector<std::string> args;
        std::vector<std::string> sameAs;
    };
    // 4294967301 is 2^32 + 5 and 36893488147419103237 is 2^65 + 5, so both deal as seed 5. The
    // second does not fit in 64 bits, nor does the longest kind count, so neither may be refused
    // for its length.
    const Case cases[] = {
        {dealArgs("4294967301", "20"), dealArgs("5", "20")},
        {dealArgs("36893488147419103237", "20"), dealArgs("5", "20")},
        {dealArgs("4294967296", "20"), dealArgs("0", "20")},
        {dealArgs("5", "0"), dealArgs("5", "4")},
        {dealArgs("5", "43"), dealArgs("5", "35")},
        {dealArgs("5", "1000"), dealArgs("5", "42")},
        {dealArgs("5", "99999999999999999999999999"), dealArgs("5", "35")},
    };
    for (const Case& c : cases) EXPECT_EQ(run(c.args), run(c.sameAs)) << line(c.args);
    EXPECT_EQ(run(dealArgs("4294967301", "20"))["seed"], 5);
}

TEST(Cli, LevelAndDaily) {
    // Level 0 has the layout, seed and kind count that the deal test above passes by hand.
    EXPECT_EQ(answer({"level", "0"}).json,
              R"({"index":0,"name":"Jade Garden 1","layout":"garden","tiles":54,"kinds":12,"target":119,"seed":7919})");
    // 59 is the last level index; 60 is among the bad arguments below.
    EXPECT_EQ(run({"level", "59"})["name"], "Dragon Peak 12");
    EXPECT_EQ(answer({"daily", "2025-01-01"}).json, R"({"day":"2025-01-01","seed":2869255187,"layout":"heart"})");
    EXPECT_EQ(run({"daily", "2024-02-29"})["day"], "2024-02-29");
}

TEST(Cli, VerifyDealsTheLevelsAndARunOfDays) {
    struct Case {
        std::vector<std::string> args;
        std::string from;
        // Holds null when no day is checked, which a string could not express.
        json to;
        int days;
    };
    // The last day is from + days - 1: three days from 2024-02-28 are the 28th, the leap day and 1
    // March. Without --days the run is cut at 9999-12-31, which leaves 2 days from 9999-12-30;
    // asking for 3 there outright is a usage error, tested below.
    const Case cases[] = {
        {{"verify", "--days", "3", "--from", "2024-02-28"}, "2024-02-28", "2024-03-01", 3},
        {{"verify", "--from", "2023-12-31", "--days", "2"}, "2023-12-31", "2024-01-01", 2},
        {{"verify", "--days", "1"}, "2026-12-15", "2026-12-15", 1},
        {{"verify", "--days", "0"}, "2026-12-15", nullptr, 0},
        {{"verify", "--from", "9999-12-30"}, "9999-12-30", "9999-12-31", 2},
    };
    for (const Case& c : cases) {
        const json report = run(c.args);
        EXPECT_EQ(report["from"], c.from) << line(c.args);
        EXPECT_EQ(report["to"], c.to) << line(c.args);
        EXPECT_EQ(report["days"], c.days) << line(c.args);
        // One board for each level and one for each day, so with 0 days the levels are still
        // checked.
        EXPECT_EQ(report["boards"], LEVEL_COUNT + c.days) << line(c.args);
        EXPECT_EQ(report["fallbacks"], json::array()) << line(c.args);
        EXPECT_EQ(report["failedReplays"], json::array()) << line(c.args);
    }
}

TEST(Cli, VerifyChecksTenYearsOfDaysByDefault) {
    const json report = run({"verify"});
    EXPECT_EQ(report["from"], "2026-12-15");
    // 3650 days with both ends counted end 3649 days after the start. Ten calendar years hold 3653
    // days here, with the leap days of 2028, 2032 and 2036, so the run ends four days short of 15
    // December.
    EXPECT_EQ(report["to"], "2036-12-11");
    EXPECT_EQ(report["days"], 3650);
    EXPECT_EQ(report["fallbacks"], json::array());
    EXPECT_EQ(report["failedReplays"], json::array());
}

TEST(Cli, CheckDealReplaysTheDealOrder) {
    const Layout row{"row", "", {{{"####"}}}};
    // Two tiles on top of each other: the lower one is never free together with the upper one, so
    // no order of pairs can clear the board and the deal has to fall back.
    const Layout stack{"stack", "", {{{"#"}}, {{"#"}}}};
    // Kinds that still pair up, but not along the deal's first pair.
    Board tampered(row, 1);
    const IdPair first = tampered.dealOrder()->front();
    // A local snapshot that hides the helper run() in this test. Changing its tiles does not touch
    // the board until restore() is called.
    RunSnapshot run = tampered.snapshot();
    std::vector<int> kindsLeft = {1, 2};
    for (Tile& tile : run.tiles) {
        const bool inFirst = tile.id == first[0] || tile.id == first[1];
        // The first pair gets kinds 1 and 2, and the other two tiles take 2 and then 1 from the
        // back of kindsLeft. With tiles visited in id order and a first pair of 0 and 3, the kinds
        // become 1, 2, 1, 2: each kind still occurs twice, but the first pair no longer matches.
        // The row must have four tiles, or kindsLeft would not come out even.
        tile.kind = inFirst ? (tile.id == first[0] ? 1 : 2) : kindsLeft.back();
        if (!inFirst) kindsLeft.pop_back();
    }
    // If the altered kinds were not taken over, the ReplayFailed check below would prove nothing,
    // so the test stops here.
    ASSERT_TRUE(tampered.restore(run));
    const LevelDef last = levelDef(LEVEL_COUNT - 1);
    EXPECT_EQ(checkDeal(Board(*last.layout, last.seed, last.kinds)), DealCheck::Clean);
    EXPECT_EQ(checkDeal(Board(row, 1)), DealCheck::Clean);
    EXPECT_EQ(checkDeal(Board(stack, 1)), DealCheck::FellBack);
    EXPECT_EQ(checkDeal(std::move(tampered)), DealCheck::ReplayFailed);
}

TEST(Cli, VerifyReportNamesEveryBoardThatFailedAndExitsOne) {
    const std::chrono::year_month_day from = parseDay("2025-03-01");
    struct Case {
        std::vector<CheckedBoard> boards;
        // A braced list of plain strings makes a JSON array, even with a single entry, so {"level
        // 4"} in the table means ["level 4"].
        json fallbacks;
        json failed;
        int status;
    };
    const Case cases[] = {
        {{{"level 0", DealCheck::Clean}, {"daily 2025-03-01", DealCheck::Clean}}, json::array(), json::array(), 0},
        {{{"level 4", DealCheck::FellBack}, {"daily 2025-03-01", DealCheck::Clean}}, {"level 4"}, json::array(), 1},
        {{{"level 4", DealCheck::Clean}, {"daily 2025-03-01", DealCheck::ReplayFailed}},
         json::array(),
         {"daily 2025-03-01"},
         1},
        {{{"level 1", DealCheck::ReplayFailed}, {"level 2", DealCheck::FellBack}, {"level 3", DealCheck::ReplayFailed}},
         {"level 2"},
         {"level 1", "level 3"},
         1},
    };
    for (const Case& c : cases) {
        // The day count stays 1 while the lists hold two or three boards: the boards figure is the
        // length of the list, not worked out from the days. Names keep the order of the list, and
        // one board that is not Clean is enough for status 1.
        const Answer a = verifyAnswer(from, 1, c.boards);
        const json report = json::parse(a.json);
        EXPECT_EQ(report["boards"], c.boards.size());
        EXPECT_EQ(report["fallbacks"], c.fallbacks);
        EXPECT_EQ(report["failedReplays"], c.failed);
        EXPECT_EQ(a.status, c.status);
    }
}

TEST(Cli, BotReportsEveryRunOfOneSeededSource) {
    const json report = run({"bot", "--level", "9", "--runs", "3", "--seed", "7"});
    const LevelDef def = levelDef(9);
    // One source for the three runs, made outside the loop: each run goes on where the last one
    // stopped. Seeding again for each run would repeat the first run and no longer match the
    // command.
    Rng rng(7);
    json won = 0;
    json shuffles = json::array();
    json left = json::array();
    for (int runIndex = 0; runIndex < 3; ++runIndex) {
        // Each run needs a newly dealt board, as botPlay plays on the one it is given.
        Board board(*def.layout, def.seed, def.kinds);
        const BotResult result = botPlay(board, [&rng] { return rng.next(); });
        won = won.get<int>() + (result.won ? 1 : 0);
        shuffles.push_back(result.shuffles);
        left.push_back(result.left);
    }
    // The extra parentheses keep the commas inside the braces from being read as further macro
    // arguments.
    EXPECT_EQ(report,
              (json{{"level", 9}, {"runs", 3}, {"seed", 7}, {"won", won}, {"shuffles", shuffles}, {"left", left}}));

    // The defaults are one run and seed 1. The seed 4294967297 below is 2^32 + 1 and so comes down
    // to that default too.
    EXPECT_EQ(run({"bot", "--level", "2"}), run({"bot", "--seed", "1", "--level", "2", "--runs", "1"}));
    EXPECT_EQ(run({"bot", "--level", "2", "--seed", "4294967297"}), run({"bot", "--level", "2"}));
    const json none = run({"bot", "--level", "2", "--runs", "0"});
    EXPECT_EQ(none["won"], 0);
    EXPECT_EQ(none["left"], json::array());
}

TEST(Cli, DifficultyMeasuresEveryLevel) {
    const json report = run({"difficulty", "--plays", "1", "--seed", "3"});
    EXPECT_EQ(report["plays"], 1);
    EXPECT_EQ(report["seed"], 3);
    // Stops on a wrong size, because the loop indexes a const array, where JSON does no bounds
    // check.
    ASSERT_EQ(report["percent"].size(), static_cast<std::size_t>(LEVEL_COUNT));
    for (int level = 0; level < LEVEL_COUNT; ++level) {
        const int percent = report["percent"][static_cast<std::size_t>(level)];
        // With a single play per level the share of wins can be nothing but 0 or 100.
        EXPECT_TRUE(percent == 0 || percent == 100) << level;
        EXPECT_EQ(report["difficulty"][static_cast<std::size_t>(level)], difficultyName(percent)) << level;
    }
}

TEST(Cli, BadArgumentsAreUsageErrors) {
    // Besides unknown names and missing values, the rows cover signs (+1 as well as -1), an option
    // given twice, days that do not exist, days without two-digit months, and counts just past a
    // limit, such as 100001 runs or 10001 plays.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"play"},
        {"deal"},
        {"deal", "--layout", "moon", "--seed", "1", "--kinds", "12"},
        {"deal", "--layout", "garden", "--seed", "-1", "--kinds", "12"},
        {"deal", "--layout", "garden", "--seed", "+1", "--kinds", "12"},
        {"deal", "--layout", "garden", "--seed", "", "--kinds", "12"},
        {"deal", "--layout", "garden", "--seed", "12x", "--kinds", "12"},
        {"deal", "--layout", "garden", "--seed", "1", "--kinds", "-1"},
        {"deal", "--layout", "garden", "--seed", "1", "--kinds", "1.5"},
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
        {"verify", "--days", "-1"},
        {"verify", "--days", "ten"},
        {"verify", "--from", "2025-02-30"},
        {"verify", "--from", "9999-12-30", "--days", "3"},
        {"verify", "--days"},
        {"verify", "2025-01-01"},
        {"bot"},
        {"bot", "--runs", "2"},
        {"bot", "--level", "60"},
        {"bot", "--level", "0", "--runs", "100001"},
        {"bot", "--level", "0", "--seed", "-3"},
        {"bot", "--level", "0", "--speed", "9"},
        {"difficulty", "--plays", "10001"},
        {"difficulty", "--plays", "many"},
        {"difficulty", "--level", "2"},
    };
    for (const auto& args : cases) EXPECT_THROW(answer(args), UsageError) << line(args);
}

TEST(Cli, ProgramExitStatus) {
    struct Case {
        std::string args;
        int status;
        std::string out;
    };
    // Success exits with 0 and a usage error with 2. The expected text is looked for anywhere in
    // the merged output.
    const Case cases[] = {
        {"level 3", 0, "\"layout\":\"heart\""},
        {"verify --days 1 --from 2025-01-01", 0, "\"failedReplays\":[]"},
        {"level 77", 2, "tessmoor-cli: the level index must be a whole number from 0 to 59"},
        {"bot --level 0 --runs x", 2, "Try 'tessmoor-cli --help' for more information."},
    };
    for (const Case& c : cases) {
        const Outcome outcome = runProgram(c.args);
        EXPECT_EQ(outcome.status, c.status) << c.args;
        EXPECT_NE(outcome.out.find(c.out), std::string::npos) << c.args << ": " << outcome.out;
    }
    // With no --from the program takes its own current day, which changes, so the length of the
    // YYYY-MM-DD form is checked and not the day. The output must be JSON alone: a message on
    // standard error would be merged in and break the parse.
    const Outcome today = runProgram("verify --days 1");
    EXPECT_EQ(today.status, 0);
    EXPECT_EQ(json::parse(today.out)["from"].get<std::string>().size(), 10u);
}
