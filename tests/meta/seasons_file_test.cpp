/*
 * Checks how a season calendar is read from JSON, kept in the store and replaced from the service,
 * and how debug mode picks a day. A file is judged as a whole first; in an accepted one, unusable
 * fields are dropped singly. The cache and refresh tests compare a file's updated day with that of
 * BUILTIN_SEASONS, so their dates lie around 2026-11-28 and must move when the built-in calendar's
 * day does. The fakes stand for the network and the store, with switches for failing reads and
 * writes.
 */
#include <gtest/gtest.h>

#include "support/deep_json.hpp"
#include "fake/fake_http.hpp"
#include "fake/fake_store.hpp"
#include "meta/season_refresh.hpp"
#include "meta/seasons_file_json.hpp"

using namespace tessmoor::meta;
using tessmoor::platform::HttpReply;
using tessmoor::platform::fake::FakeHttp;
using tessmoor::platform::fake::FakeStore;

namespace {

// A calendar with one season: `season` is spliced into its record.
std::string fileText(const std::string& updated, const std::string& season = "", const std::string& version = "1") {
    // The version goes in unquoted, so a caller can pass a number or, with its own quotes, a text.
    // The season part follows a finished field and must begin with a comma.
    return R"({"v":)" + version + R"(,"updated":")" + updated +
           R"(","seasons":[{"id":"midsummer","name":"Midsummer","kind":"event","from":"06-20","to":"06-24",)" +
           R"("palette":{"base":"#FFbf3c"})" + season + "}]}";
}

// Text that does not parse takes the same path, so the validity check also has to refuse the
// result of a failed parse.
bool valid(const std::string& text) { return isValidSeasonsFile(tessmoor::stored_json::parse(text)); }

}  // namespace

// The version counts as a number: 1.0 passes, while the text "1" and the number 2 do not. An empty
// seasons list is valid, but a missing one or an object in its place is not. A motif or dates
// field of the wrong type does not spoil the file.
TEST(SeasonsFile, AcceptsAndRejectsWholeFiles) {
    const struct {
        std::string text;
        bool valid;
    } cases[] = {
        {fileText("2027-01-01"), true},
        {R"({"v":1,"seasons":[]})", true},
        {R"({"v":1.0,"seasons":[]})", true},
        {fileText("2027-01-01", R"(,"motif":7,"dates":"soon")"), true},
        {fileText("2027-01-01", "", R"("1")"), false},
        {R"({"v":2,"seasons":[]})", false},
        {R"({"v":1,"seasons":{}})", false},
        {R"({"v":1})", false},
        {R"([1])", false},
        {R"({"v":1,"seasons":[{"id":"Winter","name":"W","palette":{"base":"#ffffff"}}])", false},
        {R"({"v":1,"seasons":[{"id":"win_ter","name":"W","palette":{"base":"#ffffff"}}])", false},
        {R"({"v":1,"seasons":[{"id":"w","name":"W","palette":{"base":"#ffffff"}}])", false},
        {R"({"v":1,"seasons":[{"id":"winter","palette":{"base":"#ffffff"}}])", false},
        {R"({"v":1,"seasons":[{"id":"winter","name":"W","palette":{"base":"#fff"}}])", false},
        {R"({"v":1,"seasons":[{"id":"winter","name":"W","palette":{"base":"#gggggg"}}])", false},
        {R"({"v":1,"seasons":[{"id":"winter","name":"W"}])", false},
        {"not json", false},
        {std::string(10000, '[') + std::string(10000, ']'), false},
    };
    // The failure label is cut to 120 characters because the nested case is 20000 long.
    for (const auto& c : cases) EXPECT_EQ(valid(c.text), c.valid) << c.text.substr(0, 120);
}

TEST(SeasonsFile, RefusesAFileNestedTooDeep) {
    for (const std::string& deep : tessmoor::deep_json::tooDeepFieldValues())
        EXPECT_FALSE(parseSeasonsFile(tessmoor::deep_json::withFirstField(fileText("2027-01-01"), "seasons", deep)))
            << deep.size();
}

// Of the three dates entries only the pair of texts survives. The spliced "to" comes after the one
// fileText already writes, so the test also relies on the later duplicate counting. A missing
// palette colour reads as an empty text.
TEST(SeasonsFile, ReadsFieldsOfTheWrongTypeAsAbsent) {
    const std::optional<SeasonsFile> file =
        parseSeasonsFile(fileText("2027-01-01", R"(,"dates":[["2027-06-20","2027-06-24"],[1,2],"x"],"to":5)"));
    ASSERT_TRUE(file);
    const Season& season = file->seasons.at(0);
    ASSERT_TRUE(season.dates);
    EXPECT_EQ(season.dates->size(), 1u);
    EXPECT_FALSE(season.to);
    EXPECT_EQ(season.palette.base, "#FFbf3c");
    EXPECT_EQ(season.palette.deep, "");
}

// The first season's id tells the source: midsummer is the cached copy, winter the built-in one. A
// copy from 2026-11-28 is still taken and one from the day before is not. An absent, broken or
// undated copy falls back without an error.
TEST(SeasonsCache, TakesAValidCopyNoOlderThanTheBuiltInOne) {
    const struct {
        std::optional<std::string> cached;
        const char* firstId;
    } cases[] = {
        {std::nullopt, "winter"},
        {fileText("2026-11-28"), "midsummer"},
        {fileText("2027-01-01"), "midsummer"},
        {fileText("2026-11-27"), "winter"},
        {R"({"v":1,"seasons":[]})", "winter"},
        {fileText("2027-01-01", "", R"("1")"), "winter"},
        {"{", "winter"},
    };
    for (const auto& c : cases) {
        FakeStore store;
        if (c.cached) store.items.emplace(SEASONS_KEY, *c.cached);
        const SeasonsFile file = cachedOrBuiltin(store);
        // An empty list becomes an empty id, so the comparison fails instead of reading past the
        // end.
        const std::string first = file.seasons.empty() ? "" : file.seasons[0].id;
        EXPECT_EQ(first, c.firstId) << c.cached.value_or("(none)");
    }
    // The stored copy would win if it could be read, so getting winter shows that a failed read
    // falls back as well.
    FakeStore failing;
    failing.items.emplace(SEASONS_KEY, fileText("2027-01-01"));
    failing.failReads = true;
    EXPECT_EQ(cachedOrBuiltin(failing).seasons[0].id, "winter");
}

// Unlike the cache, the same day is not enough here: 2026-11-28 is refused and 2026-12-01 taken. A
// status of 503 rules out even a good body, and a failed write prevents the adoption.
TEST(SeasonsRefresh, AdoptsOnlyAStrictlyNewerFileOnceCached) {
    const struct {
        std::optional<HttpReply> reply;
        bool failWrite;
        bool adopted;
    } cases[] = {
        {HttpReply{200, fileText("2026-12-01")}, false, true},
        {HttpReply{200, fileText("2026-11-28")}, false, false},
        {HttpReply{200, fileText("2026-11-01")}, false, false},
        {HttpReply{200, fileText("2026-12-01")}, true, false},
        {HttpReply{503, fileText("2026-12-01")}, false, false},
        {HttpReply{200, "<html>busy</html>"}, false, false},
        {HttpReply{200, fileText("2026-12-01", "", R"("1")")}, false, false},
        {HttpReply{200, R"({"v":1,"seasons":[]})"}, false, false},
        {std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        FakeHttp http;
        if (c.reply) http.replies.emplace(SEASONS_PATH, *c.reply);
        FakeStore store;
        store.failWrites = c.failWrite;
        std::optional<SeasonsFile> adopted;
        refreshFromService(http, store, BUILTIN_SEASONS, [&](SeasonsFile file) {
            // The file must already be stored when the callback runs, so a calendar in use is also
            // there at the next start.
            EXPECT_TRUE(store.items.contains(SEASONS_KEY));
            adopted = std::move(file);
        });
        EXPECT_EQ(http.requested, std::vector<std::string>{"/seasons.json"});
        EXPECT_EQ(adopted.has_value(), c.adopted) << (c.reply ? c.reply->body : "(no connection)");
        // Refused replies must leave the store untouched, not only skip the callback.
        EXPECT_EQ(store.items.contains(SEASONS_KEY), c.adopted);
        if (adopted) {
            EXPECT_EQ(parseSeasonsFile(store.items.at(std::string(SEASONS_KEY)))->updated, "2026-12-01");
        }
    }
}

// The call has to return while the request is still open, with neither the callback run nor
// anything written.
TEST(SeasonsRefresh, ChangesNothingWhileTheServiceNeverAnswers) {
    FakeHttp http;
    http.hold = true;
    FakeStore store;
    bool adopted = false;
    refreshFromService(http, store, BUILTIN_SEASONS, [&](SeasonsFile) { adopted = true; });
    EXPECT_FALSE(adopted);
    EXPECT_TRUE(store.items.empty());
}

// The word debug counts anywhere in the query, even inside another word. Without it the stored key
// decides, and a store that cannot be read counts as having none.
TEST(DebugMode, ComesFromTheQueryOrAStoredKey) {
    FakeStore store;
    EXPECT_FALSE(isDebug("?season=summer", store));
    EXPECT_TRUE(isDebug("?x=nodebugging", store));
    store.items.emplace("tessmoor.debug", "1");
    EXPECT_TRUE(isDebug("", store));
    store.failReads = true;
    EXPECT_FALSE(isDebug("", store));
}

TEST(DebugMode, PicksTheDayOfTheAskedSeason) {
    EXPECT_EQ(debugDay(BUILTIN_SEASONS, "?debug&season=summer", 2027), "2027-06-01");
    // The answer lies in 2027 although 2030 was asked for, so this event's day does not follow the
    // given year as summer's does.
    EXPECT_EQ(debugDay(BUILTIN_SEASONS, "?debug&season=eid", 2030), "2027-03-09");
    EXPECT_FALSE(debugDay(BUILTIN_SEASONS, "?debug&season=carnival", 2027));
    EXPECT_FALSE(debugDay(BUILTIN_SEASONS, "?debug", 2027));
    SeasonsFile file = BUILTIN_SEASONS;
    // seasons[2] is summer; without its first day there is nothing to pick, so the result is
    // empty.
    file.seasons[2].from.reset();
    EXPECT_FALSE(debugDay(file, "?debug&season=summer", 2027));
}
