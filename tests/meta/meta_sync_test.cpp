/*
 * Drives MetaSync with scripted replies from a FakeHttp and checks both the posted JSON and what
 * the answer does to the local record. Gems gained or spent gather in pend, go out as delta, and
 * the balance in the reply then replaces the local one, while looks, seasons and the daily record
 * are merged. A reply has to be set before the sync runs, since it is normally delivered within
 * that call; holding it back lets a test change the store while the request is out. Failed syncs
 * must leave both the record and the player key as they were.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/deep_json.hpp"
#include "common/stored_json.hpp"
#include "fake/fake_http.hpp"
#include "fake/fake_store.hpp"
#include "meta/meta_sync.hpp"
#include "meta/sync_messages.hpp"

using namespace tessmoor;
using namespace tessmoor::meta;
using testing::ElementsAre;

namespace {

// A record with its key switched on, and a service answering /api/sync.
struct SyncScene {
    // Declaration order matters: members are initialised from top to bottom, and store, keys and
    // sync are each built from the ones above them.
    platform::fake::FakeStore backing;
    platform::fake::FakeHttp http;
    MetaStore store{backing, "tessmoor"};
    // The byte source returns only sevens, which makes the generated key predictable: "pk_"
    // followed by twenty 7s.
    PlayerKeys keys{backing, [](std::size_t count) { return std::vector<std::uint8_t>(count, 7); }};
    MetaSync sync{store, keys, http, "tessmoor"};
    std::vector<SyncOutcome> outcomes;

    // Without this a sync posts nothing and reports Offline, as the last test shows.
    SyncScene() { keys.setKeyOn(); }

    void answer(int status, std::string body) { http.replies["/api/sync"] = {status, std::move(body)}; }
    // The first callback tells which look ids are known, here all but "gone-look". The second
    // gathers outcomes in order, so a test can also see how many syncs reported back.
    void run(MetaSync::Options options = {}) {
        sync.sync(
            options, [](std::string_view id) { return id != "gone-look"; },
            [this](SyncOutcome outcome) { outcomes.push_back(outcome); });
    }
    // Parses the body of the i-th request, counted from 0; at() throws if fewer were posted.
    stored_json::Json sent(std::size_t i = 0) { return stored_json::parse(http.posted.at(i).second.text); }
};

}  // namespace

TEST(MetaSync, TheFirstSyncSendsTheBalanceAndTakesTheServicesBalance) {
    SyncScene scene;
    scene.store.give(Reward::gems(150));
    scene.answer(200, R"({"gems":400})");
    scene.run();
    EXPECT_EQ(scene.sent()["delta"], 150);
    EXPECT_EQ(scene.sent()["seq"], 1);
    EXPECT_EQ(scene.sent()["player"], "pk_77777777777777777777");
    EXPECT_EQ(scene.http.posted[0].second.contentType, "application/json");
    // The service's 400 replaces the local 150 and is not added to it, because the 150 already
    // went out as the delta. pend is cleared for the same reason.
    EXPECT_EQ(scene.store.state().gems, 400);
    EXPECT_EQ(scene.store.state().pend, 0);
    EXPECT_THAT(scene.outcomes, ElementsAre(SyncOutcome::Ok));

    // Spending 350 is told next time as a delta of -350.
    ASSERT_TRUE(scene.store.spend(350));
    scene.answer(200, R"({"gems":50})");
    scene.run();
    EXPECT_EQ(scene.sent(1)["delta"], -350);
    EXPECT_EQ(scene.sent(1)["seq"], 2);
    EXPECT_EQ(scene.store.state().gems, 50);
}

TEST(MetaSync, GemsEarnedWhileARequestIsOutStayPending) {
    SyncScene scene;
    scene.store.give(Reward::gems(100));
    scene.answer(200, R"({"gems":100})");
    // Keeps the reply back until answerHeld(), leaving a gap in which the store can change.
    scene.http.hold = true;
    scene.run();
    scene.store.give(Reward::gems(10));
    scene.run();  // one at a time
    scene.http.answerHeld();
    EXPECT_EQ(scene.store.state().pend, 10);
    // Only the 100 that were sent are settled. The 10 earned meanwhile are put on top of the
    // service's balance, 100 + 10 = 110, and stay in pend for the next sync.
    EXPECT_EQ(scene.store.state().gems, 110);
    // Offline comes first: the second run is turned away at once, while the first one reports only
    // when its answer is released.
    EXPECT_THAT(scene.outcomes, ElementsAre(SyncOutcome::Offline, SyncOutcome::Ok));
}

TEST(MetaSync, TheAnswerOnlyAddsLooksClaimsAndPointsAndALaterDailyRecord) {
    const struct {
        const char* name;
        const char* daily;
        DailyCycle expected;
    } cases[] = {
        {"a later daily record", R"({"last":"2027-01-09","step":4,"total":130})", {"2027-01-09", 4, 130}},
        {"an earlier daily record", R"({"last":"2027-01-01","step":4,"total":130})", {"2027-01-05", 2, 25}},
        {"no daily record", "null", {"2027-01-05", 2, 25}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SyncScene scene;
        scene.store.give(Reward::look("aurora-tiles"));
        scene.store.addPoints("winter-2026", 30);
        // Puts a daily record into the saved text directly. scene.store still holds its older
        // state in memory, so a second store and a second MetaSync are built to pick the new text
        // up.
        scene.backing.set("pelmora.pm.tessmoor", [&] {
            MetaState s = scene.store.state();
            s.daily = {"2027-01-05", 2, 25};
            return metaStateText(s);
        }());
        MetaStore reloaded(scene.backing, "tessmoor");
        MetaSync sync(reloaded, scene.keys, scene.http, "tessmoor");
        // The looks cover three cases: candy-tiles is new and gets appended, aurora-tiles is
        // already owned and must not double, and gone-look is rejected by the callback.
        scene.answer(200,
                     std::string(R"({"gems":0,"inv":["candy-tiles","aurora-tiles","gone-look"],)") +
                         R"("seasons":{"winter-2026":{"pts":10,"free":[0,1],"prem":[1]},"spring-2027":{"pts":5}},)" +
                         R"("daily":)" + c.daily + "}");
        sync.sync(
            {}, [](std::string_view id) { return id != "gone-look"; }, [](SyncOutcome) {});
        const MetaState& s = reloaded.state();
        EXPECT_THAT(s.inv, ElementsAre("aurora-tiles", "candy-tiles"));
        // Points take the higher of the two sides, 30 against 10, and not the sum of 40, which
        // would count shared points twice. Claims missing locally are added.
        EXPECT_EQ(s.seasons.at("winter-2026").pts, 30);
        EXPECT_THAT(s.seasons.at("winter-2026").free, ElementsAre(0, 1));
        EXPECT_THAT(s.seasons.at("winter-2026").prem, ElementsAre(1));
        EXPECT_EQ(s.seasons.at("spring-2027").pts, 5);
        // The date in last decides, and the record is taken or left as a whole. The earlier record
        // loses although its step of 4 and total of 130 are higher.
        EXPECT_EQ(s.daily, c.expected);
    }
}

TEST(MetaSync, FailuresChangeNothing) {
    // 9007199254740992 is 2^53, one past the range in which a double holds every integer exactly.
    // 9223372036854775807 still fits a signed 64-bit integer, so it can be read and has to be
    // turned down by its range. The 500 reply carries a valid balance to show that the status
    // counts before the body.
    const struct {
        const char* name;
        std::optional<platform::HttpReply> reply;
        SyncOutcome outcome;
    } cases[] = {
        {"no connection", std::nullopt, SyncOutcome::Offline},
        {"an unknown key", platform::HttpReply{404, "{}"}, SyncOutcome::Unknown},
        {"a server error", platform::HttpReply{500, R"({"gems":9})"}, SyncOutcome::Offline},
        {"not JSON", platform::HttpReply{200, "<html>"}, SyncOutcome::Offline},
        {"no balance", platform::HttpReply{200, R"({"inv":[]})"}, SyncOutcome::Offline},
        {"a balance past what a page holds exactly", platform::HttpReply{200, R"({"gems":9007199254740992})"},
         SyncOutcome::Offline},
        {"the largest balance a reader could hold", platform::HttpReply{200, R"({"gems":9223372036854775807})"},
         SyncOutcome::Offline},
        {"a debt past what a page holds exactly", platform::HttpReply{200, R"({"gems":-9007199254740992})"},
         SyncOutcome::Offline},
        {"seasons in lists far too deep",
         platform::HttpReply{200, deep_json::withFirstField(R"({"gems":9})", "seasons",
                                                            deep_json::nestedArrays(deep_json::FAR_TOO_DEEP))},
         SyncOutcome::Offline},
        {"seasons in objects far too deep",
         platform::HttpReply{200, deep_json::withFirstField(R"({"gems":9})", "seasons",
                                                            deep_json::nestedObjects(deep_json::FAR_TOO_DEEP))},
         SyncOutcome::Offline},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SyncScene scene;
        scene.store.give(Reward::gems(20));
        // With no reply set for the path, the fake behaves like a lost connection.
        if (c.reply) scene.http.replies["/api/sync"] = *c.reply;
        // Comparing the whole record as text catches a change in any saved field, including the 20
        // gems in pend that still have to be sent later.
        const std::string before = metaStateText(scene.store.state());
        scene.run({.join = "pk_aaaaaaaaaaaaaaaaaaaa"});
        EXPECT_THAT(scene.outcomes, ElementsAre(c.outcome));
        EXPECT_EQ(metaStateText(scene.store.state()), before);
        EXPECT_EQ(scene.keys.playerKey(), "pk_77777777777777777777");  // a refused key is never adopted
    }
}

TEST(MetaSync, JoiningSendsTheWholeBalanceAndAdoptsTheKeyOnlyOnceAccepted) {
    SyncScene scene;
    scene.store.give(Reward::gems(30));
    scene.answer(200, R"({"gems":80})");
    scene.run({.join = "pk_aaaaaaaaaaaaaaaaaaaa"});
    EXPECT_EQ(scene.sent()["join"], true);
    // The request already goes out under the new key, although the player's own key of sevens is
    // replaced only after a 200 answer.
    EXPECT_EQ(scene.sent()["player"], "pk_aaaaaaaaaaaaaaaaaaaa");
    EXPECT_EQ(scene.sent()["delta"], 30);
    EXPECT_EQ(scene.sent()["seq"], 1);
    EXPECT_EQ(scene.keys.playerKey(), "pk_aaaaaaaaaaaaaaaaaaaa");
    // As with an ordinary sync, the service's 80 replaces the local 30.
    EXPECT_EQ(scene.store.state().gems, 80);
}

TEST(MetaSync, IsDirtyUntilSyncedAndAgainAfterAChange) {
    SyncScene scene;
    // A record that was never synced counts as dirty even before anything in it has changed.
    EXPECT_TRUE(scene.sync.dirty());
    scene.answer(200, R"({"gems":0})");
    scene.run();
    EXPECT_FALSE(scene.sync.dirty());
    scene.store.give(Reward::gems(5));
    EXPECT_TRUE(scene.sync.dirty());
    // Pins the exact text of the signature, which is what a balance of 5 gems and no looks or
    // seasons gives here.
    EXPECT_EQ(scene.sync.sig(), "5|0|{}|");
}

TEST(MetaSync, AKeyThatIsOffSendsNothing) {
    platform::fake::FakeStore backing;
    platform::fake::FakeHttp http;
    MetaStore store(backing, "tessmoor");
    // Built by hand because SyncScene switches the key on in its constructor; here it must stay
    // off.
    PlayerKeys keys(backing, [](std::size_t count) { return std::vector<std::uint8_t>(count, 7); });
    MetaSync sync(store, keys, http, "tessmoor");
    std::optional<SyncOutcome> outcome;
    sync.sync(
        {}, [](std::string_view) { return true; }, [&](SyncOutcome o) { outcome = o; });
    // The callback has to run even though nothing is posted, or a caller waiting for the outcome
    // would never hear back. The optional tells a missing call from an Offline one.
    EXPECT_EQ(outcome, SyncOutcome::Offline);
    EXPECT_TRUE(http.posted.empty());
}
