// The readers and writers of the service's messages.
#include <vector>

#include <gtest/gtest.h>

#include "support/deep_json.hpp"
#include "service/hello_protocol.hpp"
#include "service/sync_protocol.hpp"
#include "service_fixture.hpp"

namespace tessmoor::service {
namespace {

using namespace testing_fixture;
using stored_json::Json;

// Braces fill the progress in the order items, seasons, daily. The season holds points, then free
// tiers, then prem tiers, so winter-2026 has 120 points, tiers 0 and 3 taken as free and tier 1 as
// prem. Every part is non-empty, which makes this the base for the refusal tests below.
SyncRequest fullRequest() {
    SyncRequest request = syncRequest(DEVICE_A, -350, 12);
    request.progress = {{"tiles-jade", "fx-snow"}, {{"winter-2026", {120, {0, 3}, {1}}}}, {"2026-03-10", 3, 300}};
    request.join = true;
    return request;
}

TEST(SyncProtocol, ARequestIsReadBackAsWritten) {
    // The second request is the other extreme: no progress, a delta of 0, and 1 as the sequence
    // number, the lowest value used here, since 0 is refused further down.
    for (const SyncRequest& request : {fullRequest(), syncRequest(DEVICE_B, 0, 1)})
        EXPECT_EQ(readSyncRequest(syncRequestText(request)), request);
}

TEST(SyncProtocol, ARequestIsWrittenInThePagesFieldOrder) {
    // The comparison is on the whole text, so field order and spacing both count. Empty parts and
    // a false join are written out as well, not left away.
    EXPECT_EQ(syncRequestText(syncRequest(DEVICE_A, 5, 1)),
              R"({"game":"tessmoor","delta":5,"seq":1,"inv":[],"seasons":{},)"
              R"("daily":{"last":"","step":0,"total":0},"join":false,)"
              R"("player":"pk_0123456789abcdefghjk","device":"devicealpha1"})");
}

TEST(SyncProtocol, AbsentPartsReadAsEmptyAndUnknownFieldsArePassedOver) {
    // Here "inv" and "join" are missing, "eq" is unknown, the season is an empty object and
    // "daily" has no step or total.
    const std::string body =
        R"({"game":"tessmoor","delta":5,"seq":1,"player":"pk_0123456789abcdefghjk","device":"devicealpha1",)"
        R"("eq":{"tiles":"tiles-jade"},"seasons":{"winter-2026":{}},"daily":{"last":"2026-03-10"}})";
    SyncRequest expected = syncRequest(DEVICE_A, 5, 1);
    // Assigning the empty value still inserts the key: a season sent as {} must show up as a
    // season with nothing in it, not vanish.
    expected.progress.seasons["winter-2026"] = {};
    expected.progress.daily.last = "2026-03-10";
    EXPECT_EQ(readSyncRequest(body), expected);
}

// A "pk_" key has 20 characters after the prefix, digits and lower-case letters without i, l, o
// and u. A "pp_" key has 24, and there all lower-case letters count, as the case ending in
// "ilouxy" shows. The refused cases are one character short, one too long, or hold a character or
// prefix outside these forms.
TEST(SyncProtocol, PlayerKeysOfBothFormsAreReadAndNothingElse) {
    struct Case {
        const char* key;
        bool valid;
    };
    // The first element spells out Case so that the type of the list can be deduced; the bare
    // braces after it take that type.
    for (const Case& c : {Case{"pk_0123456789abcdefghjk", true},
                          {"pk_zzzzzzzzzzzzzzzzzzzz", true},
                          {"pp_abcdefghijklmnopqrstuvwx", true},
                          {"pp_0123456789abcdefghilouxy", true},
                          {"pk_0123456789abcdefghji", false},  // i is not in the alphabet
                          {"pk_0123456789abcdefghjo", false},
                          {"pk_0123456789abcdefghjl", false},
                          {"pk_0123456789abcdefghju", false},
                          {"pk_0123456789ABCDEFGHJK", false},
                          {"pk_0123456789abcdefghj", false},
                          {"pk_0123456789abcdefghjkm", false},
                          {"pp_abcdefghijklmnopqrstuvw", false},
                          {"pp_abcdefghijklmnopqrstuvwxy", false},
                          {"pp_abcdefghijklmnopqrstuv-x", false},
                          {"px_0123456789abcdefghjk", false},
                          {"0123456789abcdefghjk", false},
                          {"PEL-01234-56789-ABCDE-FGHJK", false},
                          {"", false}})
        EXPECT_EQ(readSyncRequest(withField(syncRequest(DEVICE_A, 0, 1), "player", c.key)).has_value(), c.valid)
            << c.key;
}

TEST(SyncProtocol, AFieldOfTheWrongTypeFormOrRangeRefusesTheRequest) {
    // Marks the cases in which the field is missing altogether, as opposed to null, which is a
    // value of its own (see "seq").
    const Json absent(Json::value_t::discarded);
    struct Case {
        const char* field;
        Json value;
    };
    // Many cases sit one step past a limit: 41 characters for a game, 65 for an item, MAX_ITEMS +
    // 1 items, tier TIER_COUNT where tiers count from 0. Numbers must be integers by type, so 5.0
    // is refused for delta though its value is whole. "2026-02-30" has the right form but is no
    // day of the calendar. A braced list of pairs that begin with a string becomes a JSON object,
    // which is why arrays are spelled with Json::array.
    const std::vector<Case> cases = {
        {"game", absent},
        {"game", ""},
        {"game", "Tessmoor"},
        {"game", std::string(41, 'a')},
        {"game", 7},
        {"delta", absent},
        {"delta", "5"},
        {"delta", 5.0},
        {"delta", MAX_DELTA + 1},
        {"delta", -MAX_DELTA - 1},
        {"delta", true},
        {"seq", absent},
        {"seq", 0},
        {"seq", -3},
        {"seq", MAX_COUNT + 1},
        {"seq", nullptr},
        {"join", "true"},
        {"join", 1},
        {"player", absent},
        {"player", 12},
        {"device", absent},
        {"device", "devicealpha"},
        {"device", "DEVICEALPHA1"},
        {"device", "device-alpha"},
        {"inv", "tiles-jade"},
        {"inv", Json::array({7})},
        {"inv", Json::array({""})},
        {"inv", Json::array({std::string(65, 'a')})},
        {"inv", Json::array({"tiles jade"})},
        {"inv", Json(std::vector<std::string>(MAX_ITEMS + 1, "a"))},
        {"seasons", Json::array()},
        {"seasons", Json{{"Winter", Json::object()}}},
        {"seasons", Json{{"winter-2026", 5}}},
        {"seasons", Json{{"winter-2026", {{"pts", -1}}}}},
        {"seasons", Json{{"winter-2026", {{"pts", 1.5}}}}},
        {"seasons", Json{{"winter-2026", {{"free", Json::array({TIER_COUNT})}}}}},
        {"seasons", Json{{"winter-2026", {{"prem", Json::array({-1})}}}}},
        {"seasons", Json{{"winter-2026", {{"prem", "0"}}}}},
        {"seasons", Json{{"winter-2026", {{"free", Json(std::vector<int>(TIER_COUNT + 1, 0))}}}}},
        {"daily", "2026-03-10"},
        {"daily", Json{{"last", "2026-02-30"}}},
        {"daily", Json{{"last", "yesterday"}}},
        {"daily", Json{{"last", 20260310}}},
        {"daily", Json{{"step", DAILY_STEPS}}},
        {"daily", Json{{"step", -1}}},
        {"daily", Json{{"total", -1}}},
    };
    // Each case changes one field of a request that reads back whole in the first test, so a
    // refusal is down to that field.
    for (const Case& c : cases)
        EXPECT_FALSE(readSyncRequest(withField(fullRequest(), c.field, c.value))) << c.field << " " << c.value;
}

TEST(SyncProtocol, TextThatIsNotOneBoundedObjectIsRefused) {
    std::string large = syncRequestText(fullRequest());
    // Position 1 is just behind the opening brace, so the text stays well-formed JSON. An unknown
    // field is otherwise passed over, which leaves the size as the reason to refuse: the padding
    // alone has MAX_BODY_SIZE characters.
    large.insert(1, "\"pad\":\"" + std::string(MAX_BODY_SIZE, ' ') + "\",");
    // A complete request followed by "{}" is refused too, so the reader must check that nothing
    // comes after the object. The byte 0xff never occurs in valid UTF-8. Failures print only the
    // first 80 characters because of the padded body.
    for (const std::string& body :
         {std::string(), std::string("null"), std::string("[]"), std::string("\"text\""), std::string("{"),
          syncRequestText(fullRequest()) + "{}", std::string("{\"game\":\"\xff\"}"), large})
        EXPECT_FALSE(readSyncRequest(body)) << body.substr(0, 80);
}

TEST(SyncProtocol, SeasonsNestedTooDeepAreRefused) {
    for (const std::string& deep : deep_json::tooDeepFieldValues())
        EXPECT_FALSE(readSyncRequest(deep_json::withFirstField(syncRequestText(fullRequest()), "seasons", deep)))
            << deep.size();
}

TEST(SyncProtocol, AReplyCarriesTheBalanceAndTheProgress) {
    // The balance comes first, then the progress in the same brace order as in fullRequest. An
    // empty prem list is still written, as [].
    EXPECT_EQ(syncReplyText({400, {{"tiles-jade"}, {{"winter-2026", {45, {0}, {}}}}, {"2026-03-10", 3, 300}}}),
              R"({"gems":400,"inv":["tiles-jade"],"seasons":{"winter-2026":{"pts":45,"free":[0],"prem":[]}},)"
              R"("daily":{"last":"2026-03-10","step":3,"total":300}})");
}

TEST(HelloProtocol, APingNamesAGameAPlatformAndTheFirstStart) {
    struct Case {
        const char* body;
        std::optional<HelloPing> ping;
    };
    // The start flag "n" must be the integer 0 or 1: 2, true and a missing field are all refused.
    // The platform may be neither empty nor 21 characters long, while the unknown "extra" does no
    // harm.
    for (const Case& c : {Case{R"({"g":"tessmoor","p":"windows","n":1})", HelloPing{"tessmoor", "windows", true}},
                          {R"({"g":"tessmoor","p":"web","n":0,"extra":[1]})", HelloPing{"tessmoor", "web", false}},
                          {R"({"g":"tessmoor","p":"windows","n":2})", std::nullopt},
                          {R"({"g":"tessmoor","p":"windows","n":true})", std::nullopt},
                          {R"({"g":"tessmoor","p":"windows"})", std::nullopt},
                          {R"({"g":"tessmoor","p":"a-platform-word-of-21","n":0})", std::nullopt},
                          {R"({"g":"tessmoor","p":"","n":0})", std::nullopt},
                          {R"({"g":"Tessmoor","p":"windows","n":0})", std::nullopt},
                          {R"({"p":"windows","n":0})", std::nullopt},
                          {"not json", std::nullopt},
                          {"[]", std::nullopt}})
        EXPECT_EQ(readHelloPing(c.body), c.ping) << c.body;
    const HelloPing ping{"tessmoor", "windows", true};
    EXPECT_EQ(readHelloPing(helloPingText(ping)), ping);
    std::string padded = helloPingText(ping);
    // The padding goes in behind the opening brace as an unknown field, so the ping stays
    // well-formed and fails by its size.
    padded.insert(1, "\"pad\":\"" + std::string(MAX_HELLO_SIZE, ' ') + "\",");
    EXPECT_FALSE(readHelloPing(padded));
    // An unknown field is passed over only while its nesting is bounded; too deep a value refuses
    // the whole ping even though nobody reads that field.
    for (const std::string& deep : deep_json::tooDeepFieldValues())
        EXPECT_FALSE(readHelloPing(deep_json::withFirstField(helloPingText(ping), "extra", deep))) << deep.size();
}

}  // namespace
}  // namespace tessmoor::service
