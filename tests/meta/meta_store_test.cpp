/*
 * Exercises MetaStore against an in-memory FakeStore, mostly by planting JSON text under one
 * record key, acting on the store and checking the result. Two views are compared: state() shows
 * what the store holds in memory, while stored() parses the saved text again and so proves that an
 * operation also wrote its result. The record has to be planted before the store is built, which
 * storeWith takes care of. Track and daily-gift tests also feed the store seasons and moments made
 * from fixed dates, so nothing depends on the real clock.
 */
#include <gtest/gtest.h>

#include "support/deep_json.hpp"
#include "fake/fake_store.hpp"
#include "meta/meta_store.hpp"
#include "time_zone.hpp"

using namespace tessmoor::meta;
using tessmoor::platform::fake::FakeStore;

namespace {

// Has to be the name under which a store built with the id "tessmoor" saves; otherwise planted
// text is never loaded and stored() finds no item.
const std::string KEY = "pelmora.pm.tessmoor";
constexpr Moment MINUTE = 60000;

struct StoreFixture : testing::Test {
    FakeStore backing;

    MetaStore storeWith(const std::string& stored) {
        backing.items[KEY] = stored;
        return MetaStore(backing, "tessmoor");
    }
    // Throws through at() when nothing has been saved under KEY, so a missing save fails the test
    // instead of reading as defaults.
    MetaState stored() const { return readMetaState(backing.items.at(KEY)); }
};

// The dates stay fixed whatever the argument. They span 31 + 31 + 28 = 90 days, so 90 is the value
// that agrees with them.
ActiveSeason seasonOfDays(int days) {
    ActiveSeason active{BUILTIN_SEASONS.seasons[0], "winter-2026", "2026-12-01", "2027-02-28", days, days};
    return active;
}

const std::vector<tessmoor::meta::SlotSpec> SLOTS = {{"tiles", "Tile sets", "tile set"}, {"table", "Tables", "table"}};

}  // namespace

TEST_F(StoreFixture, LoadsDefaultsForRecordsItCannotTake) {
    // The last three are readable objects that still must be refused: the version has to be the
    // number 1, not 2, not the string "1", and not absent.
    for (const char* text :
         {"", "not json", "[1]", R"({"v":2,"gems":50})", R"({"v":"1","gems":50})", R"({"gems":50})"}) {
        MetaStore store = storeWith(text);
        EXPECT_EQ(store.state().gems, 0) << text;
        EXPECT_EQ(store.state().fx, "auto") << text;
        EXPECT_EQ(backing.items.at(KEY), text) << "kept until the next save";
        // A balance of 5 rather than 55 shows that nothing of the refused record leaked into the
        // defaults. This save is also what finally replaces the old text.
        store.give(Reward::gems(5));
        EXPECT_EQ(stored().gems, 5) << text;
        EXPECT_EQ(stored().v, 1) << text;
    }
}

TEST_F(StoreFixture, MergesAStoredRecordOverTheDefaults) {
    // Bad fields fall back one by one instead of sinking the record: inv is no list and becomes
    // empty, the table slot holding 7 is dropped while tiles stays, and the absent step, total and
    // prem become 0, 0 and empty.
    MetaStore store = storeWith(
        R"({"v":1,"gems":120,"inv":"x","eq":{"tiles":"winter-tiles","table":7},"daily":{"last":"2027-01-02"},)"
        R"("seasons":{"winter-2026":{"pts":40,"free":[0,1]}},"pend":-30,"future":{"a":[1,2]},"synced":true})");
    const MetaState& state = store.state();
    EXPECT_EQ(state.gems, 120);
    EXPECT_TRUE(state.inv.empty());
    ASSERT_EQ(state.eq.size(), 1u);
    EXPECT_EQ(state.eq[0].second, "winter-tiles");
    EXPECT_EQ(state.daily, (DailyCycle{"2027-01-02", 0, 0}));
    EXPECT_EQ(state.seasons.at("winter-2026"), (SeasonProgress{40, {0, 1}, {}}));
    EXPECT_EQ(state.pend, -30);
    EXPECT_TRUE(state.synced);

    // A field the store does not know must come back out on saving, or running this code once
    // would erase data written by one that knows it.
    store.save();
    const std::string& text = backing.items.at(KEY);
    EXPECT_NE(text.find(R"("future":{"a":[1,2]})"), std::string::npos) << text;
}

TEST_F(StoreFixture, SurvivesHugeAndDeeplyNestedRecords) {
    // A result of 0 instead of 9 means the defaults were used. Only the size is printed on
    // failure, as the text itself would flood the log.
    for (const std::string& deep : tessmoor::deep_json::tooDeepFieldValues())
        EXPECT_EQ(storeWith(tessmoor::deep_json::withFirstField(R"({"v":1,"gems":9})", "gems", deep)).state().gems, 0)
            << deep.size();
    std::string huge = R"({"v":1,"gems":9,"inv":[)";
    // Names repeat every 500 entries, so 20000 items hold 500 distinct ones; "last" makes 501 and
    // also closes the list after the trailing comma.
    for (int i = 0; i < 20000; ++i) huge += "\"item" + std::to_string(i % 500) + "\",";
    huge += R"("last"]})";
    EXPECT_EQ(storeWith(huge).state().inv.size(), 501u);
}

TEST_F(StoreFixture, GivesRewards) {
    MetaStore store(backing, "tessmoor");
    store.give(Reward::look("winter-tiles"));
    store.give(Reward::look("winter-tiles"));
    store.give(Reward::gems(30));
    // With the record gone, the next save must write the whole state from memory: the look and the
    // 30 gems have to reappear, not just the latest change.
    backing.items.erase(KEY);
    // This store was given no coin callback. The coins must not end up as gems, so both the
    // balance and pend stay at 30.
    store.give(Reward::coins(200));
    EXPECT_EQ(stored().inv, std::vector<std::string>{"winter-tiles"});
    EXPECT_EQ(stored().gems, 30);
    EXPECT_EQ(stored().pend, 30);

    long long coins = 0;
    MetaStore withCoins(backing, "other", [&coins](long long n) { coins += n; });
    withCoins.give(Reward::coins(200));
    EXPECT_EQ(coins, 200);
}

TEST_F(StoreFixture, SpendsOnlyWhatItHas) {
    MetaStore store = storeWith(R"({"v":1,"gems":300,"pend":0})");
    // A spend that exceeds the balance is refused whole; nothing is taken in part.
    EXPECT_FALSE(store.spend(350));
    EXPECT_EQ(store.state().gems, 300);
    store.give(Reward::gems(100));
    EXPECT_TRUE(store.spend(350));
    EXPECT_EQ(store.state().gems, 50);
    // pend carries the net change still to be synced, and may go below zero: 0 + 100 - 350 = -250,
    // while the balance is 300 + 100 - 350 = 50.
    EXPECT_EQ(store.state().pend, -250);
    EXPECT_EQ(stored().gems, 50);
}

TEST_F(StoreFixture, EquipsAndEmptiesSlotsInPlace) {
    MetaStore store = storeWith(R"({"v":1,"eq":{"tiles":"a","table":"b"}})");
    store.equip("tiles", "c");
    store.equip("fx", "fx-winter");
    store.equip("table", std::nullopt);
    store.equip("nothing", std::nullopt);
    // Compared as an ordered list: tiles keeps its first place when its value changes, fx is
    // appended, table is removed, and emptying a slot that was never filled adds no entry.
    const std::vector<std::pair<std::string, std::string>> expected = {{"tiles", "c"}, {"fx", "fx-winter"}};
    EXPECT_EQ(stored().eq, expected);
}

TEST_F(StoreFixture, AddsRoundedPositivePoints) {
    MetaStore store(backing, "tessmoor");
    // The return value is the season's running total. 4.5 rounds up to 5; -3 and 0.4, which rounds
    // to 0, then add nothing.
    EXPECT_EQ(store.addPoints("winter-2026", 4.5), 5);
    EXPECT_EQ(store.addPoints("winter-2026", -3), 5);
    EXPECT_EQ(store.addPoints("winter-2026", 0.4), 5);
    EXPECT_EQ(stored().seasons.at("winter-2026").pts, 5);
}

TEST_F(StoreFixture, ListsAndClaimsRewardsOfTheTrack) {
    MetaStore store(backing, "tessmoor");
    const std::vector<TrackTier> track = buildTrack(seasonOfDays(90), SLOTS, std::nullopt);
    store.addPoints("winter-2026", 45);
    // Listed by tier, free before premium. At 45 points tiers 0 to 2 are reached, and tier 0 has
    // no premium reward to list.
    const std::vector<ClaimRef> expected = {{0, false}, {1, false}, {1, true}, {2, false}};
    EXPECT_EQ(store.claimable("winter-2026", track), expected);

    // Run in order on one store, so the second claim of tier 0 fails because the first took it.
    // The others refused are an absent premium reward, tiers not yet reached and a negative index.
    const struct {
        int index;
        bool premium;
        std::optional<Reward> given;
    } claims[] = {
        {0, false, Reward::gems(20)}, {0, false, std::nullopt},
        {0, true, std::nullopt},      {1, true, Reward::look("winter-tiles-deluxe")},
        {3, false, std::nullopt},     {10, false, std::nullopt},
        {-1, false, std::nullopt},
    };
    for (const auto& c : claims) EXPECT_EQ(store.claim("winter-2026", track, c.index, c.premium), c.given) << c.index;
    EXPECT_EQ(store.claimable("winter-2026", track), (std::vector<ClaimRef>{{1, false}, {2, false}}));
    // Free and premium claims are kept as separate lists of tier indexes, so taking the premium
    // reward of tier 1 leaves its free one open.
    EXPECT_EQ(stored().seasons.at("winter-2026"), (SeasonProgress{45, {0}, {1}}));
    EXPECT_EQ(stored().gems, 20);
}

TEST_F(StoreFixture, GivesTheDailyGiftOncePerLocalDay) {
    for (const char* zone : ZONES) {
        TimeZone inZone(zone);
        backing.items.clear();
        MetaStore store(backing, "tessmoor");
        // One minute before the 27th ends, with the next moment just two minutes later but on a
        // new date. What counts is the calendar day, not 24 hours passed.
        const Moment lateEvening = *parseDay("2027-03-27") + 24 * 60 * MINUTE - MINUTE;
        const Moment justAfterMidnight = *parseDay("2027-03-28") + MINUTE;
        EXPECT_EQ(store.claimDaily(lateEvening), Reward::gems(10)) << zone;
        EXPECT_FALSE(store.dailyReady(lateEvening - MINUTE));
        EXPECT_FALSE(store.claimDaily(lateEvening));
        EXPECT_EQ(store.claimDaily(justAfterMidnight), Reward::gems(15)) << zone;
        // Any date other than the last claimed one earns a gift, even an earlier one. If only
        // later dates counted, a clock once set far ahead would block gifts until that date came.
        EXPECT_EQ(store.claimDaily(lateEvening), Reward::gems(20)) << "a clock set back";
        EXPECT_EQ(stored().daily, (DailyCycle{"2027-03-27", 3, 3}));
    }
}

TEST_F(StoreFixture, StartsTheGiftCycleAgainAfterDaySeven) {
    MetaStore store(backing, "tessmoor");
    long long gems = 0;
    for (int day = 0; day < 8; ++day) {
        // Noon leaves room on both sides, so a clock change of an hour cannot push a moment onto a
        // neighbouring date.
        const std::optional<Reward> gift = store.claimDaily(*parseDay("2027-04-01") + day * DAY_MS + 12 * 60 * MINUTE);
        ASSERT_TRUE(gift);
        if (day == 7) {
            EXPECT_EQ(*gift, Reward::gems(10));
        }
        gems += gift->amount;
    }
    // The seven gifts of a cycle add up to 200, and the eighth claim starts over at 10. total goes
    // on to 8 while step wraps to 1.
    EXPECT_EQ(gems, 210);
    EXPECT_EQ(store.state().daily.total, 8);
    EXPECT_EQ(store.state().daily.step, 1);
}

TEST_F(StoreFixture, KeepsAStoredGiftStepWithinTheCycle) {
    // Steps wrap modulo 7 and must end up non-negative: -1 becomes 6 and 9 becomes 2. Plain % in
    // C++ would leave -1 as it is, which is no valid step.
    EXPECT_EQ(storeWith(R"({"v":1,"daily":{"step":-1}})").state().daily.step, 6);
    EXPECT_EQ(storeWith(R"({"v":1,"daily":{"step":9,"total":"many"}})").state().daily, (DailyCycle{"", 2, 0}));
}
