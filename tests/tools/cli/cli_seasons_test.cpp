/*
 * Runs the season, seasons check and catalogue commands in-process: arguments go to runCommand
 * with a fixed day, and the JSON text that comes back is parsed and compared. Cases that need a
 * calendar of their own write one through CalendarFile and pass its path on, so the fixture has to
 * outlive the call. Three results are told apart: status 0 with data, status 1 with a JSON error,
 * and a UsageError thrown in place of an answer.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "cli/cli_commands.hpp"

using nlohmann::json;
using namespace tessmoor::cli;

namespace {

const CommandContext CONTEXT{"2026-12-15"};

// EXPECT_EQ does not stop the test, so a wrong status is reported and the text is still parsed.
// Text that is not JSON makes parse throw, which gtest counts as a failure.
json run(const std::vector<std::string>& args) {
    const Answer a = runCommand(args, CONTEXT);
    EXPECT_EQ(a.status, 0);
    return json::parse(a.json);
}

// A calendar file in the temporary folder, named after the test (ctest runs
// the tests side by side), removed with the fixture.
struct CalendarFile {
    // current_test_info() is null outside a running test, so the fixture can be made in a test
    // body but not at namespace scope. Two alive at once in one test would share this path.
    std::string path =
        testing::TempDir() + "calendar-" + testing::UnitTest::GetInstance()->current_test_info()->name() + ".json";
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // command opens the path.
    explicit CalendarFile(const std::string& text) { std::ofstream(path) << text; }
    ~CalendarFile() { std::remove(path.c_str()); }
};

const std::string MIDSUMMER =
    R"({"v":1,"updated":"2027-01-01","seasons":[{"id":"midsummer","name":"Midsummer","kind":"event",)"
    R"("from":"06-20","to":"06-24","palette":{"base":"#ffbf3c"}}]})";

}  // namespace

TEST(CliSeason, PrintsTheSeasonNextEventAndTrack) {
    // Both ends of a season count: 20 October to 2 November is 12 + 2 = 14 days, and from the 25th
    // 7 + 2 = 9 are left, that day included. The next event, 66 days on, starts on 30 December.
    const json answer = run({"season", "2027-10-25"});
    EXPECT_EQ(answer["season"], json::parse(R"({"id":"halloween","name":"Halloween","key":"halloween-2027",)"
                                            R"("start":"2027-10-20","end":"2027-11-02","days":14,"daysLeft":9})"));
    EXPECT_EQ(answer["next"], json::parse(R"({"id":"newyear","inDays":66})"));
    ASSERT_EQ(answer["track"].size(), 10u);
    EXPECT_EQ(answer["track"][0], json::parse(R"({"pts":3,"free":{"gems":20},"premium":null})"));
    EXPECT_EQ(answer["track"][9]["premium"], json::parse(R"({"item":"fx-halloween-gold"})"));
}

TEST(CliSeason, PrintsNullsOnADayNoSeasonCovers) {
    EXPECT_EQ(run({"season", "2032-02-29"}),
              json::parse(R"({"day":"2032-02-29","season":null,"next":null,"track":[]})"));
}

TEST(CliSeason, ResolvesWithAGivenFile) {
    const CalendarFile file(MIDSUMMER);
    EXPECT_EQ(run({"season", "2027-06-21", "--file", file.path})["season"]["key"], "midsummer-2027");
    // From 1 to 20 June is 19 days: inDays counts up to the first day of the window.
    EXPECT_EQ(run({"season", "2027-06-01", "--file", file.path})["next"]["inDays"], 19);
}

TEST(CliSeason, RefusesBadArguments) {
    // Here v is a string, not a number. The season command throws for such a file, while seasons
    // check answers with status 1.
    const CalendarFile invalid(R"({"v":"1","seasons":[]})");
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"season"},
                                               {"season", "2027-02-30"},
                                               {"season", "2027-01-01", "--file"},
                                               {"season", "2027-01-01", "--file", "/no/such/file"},
                                               {"season", "2027-01-01", "--file", invalid.path},
                                               {"season", "2027-01-01", "--days", "3"},
                                               {"seasons", "list", invalid.path},
                                               {"seasons", "check"}})
        EXPECT_THROW(runCommand(args, CONTEXT), UsageError) << args.size();
}

TEST(CliSeasonsCheck, ListsTheWindowsOfTheNext400Days) {
    const CalendarFile file(MIDSUMMER);
    // 400 days from 2026-12-15 end in January 2028, so the window of June 2027 is listed and that
    // of June 2028 is not.
    const json answer = run({"seasons", "check", file.path});
    EXPECT_EQ(answer["seasons"], json::parse(R"([{"id":"midsummer","windows":[["2027-06-20","2027-06-24"]]}])"));
}

TEST(CliSeasonsCheck, FailsWithAMessageForAnInvalidFile) {
    for (const char* text : {R"({"v":"1","seasons":[]})", "not json", R"({"v":1,"seasons":[{"id":"A_b"}]})"}) {
        // The rounds share one path, which works because the file is removed at the end of each
        // round, before the next one is written.
        const CalendarFile file(text);
        const Answer answer = runCommand({"seasons", "check", file.path}, CONTEXT);
        EXPECT_EQ(answer.status, 1) << text;
        EXPECT_FALSE(json::parse(answer.json)["valid"]);
        EXPECT_NE(json::parse(answer.json)["error"].get<std::string>().find(file.path), std::string::npos);
    }
}

TEST(CliCatalogue, PrintsEveryLookWithNullsForAbsentFields) {
    const json items = run({"catalogue"});
    // A wrong size stops the test here, since items[82] below needs 83 entries.
    ASSERT_EQ(items.size(), 83u);
    EXPECT_EQ(items[0], json::parse(R"({"id":"winter-tiles","slot":"tiles","name":"Winter tile set","style":"season",)"
                                    R"("season":"winter","gems":350,"note":"Winter reward"})"));
    EXPECT_EQ(items[82], json::parse(R"({"id":"fx-supporter","slot":"fx","name":"Supporter sparkle",)"
                                     R"("style":"supporter","season":null,"gems":null,"note":null})"));
    const CalendarFile file(MIDSUMMER);
    EXPECT_EQ(run({"catalogue", "--file", file.path}).size(), 19u);
    EXPECT_THROW(runCommand({"catalogue", "--file"}, CONTEXT), UsageError);
}
