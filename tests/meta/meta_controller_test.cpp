/*
 * Runs the whole meta layer, from its start to key syncing and the update check, on fakes of the
 * page, clock, store, network and system. A test builds a MetaScene, prepares the fakes, calls
 * start(), then presses controls by action word and argument, and reads the outcome from the
 * store, the panel's text, the toasts and the recorded requests. What the layer needs at its
 * start, such as the query, the stored record and the platform, has to be set before start().
 * Delayed work waits until the test advances the clock.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "app/look_slots.hpp"
#include "fake/fake_clock.hpp"
#include "fake/fake_http.hpp"
#include "fake/fake_meta_page.hpp"
#include "fake/fake_outside.hpp"
#include "fake/fake_overlay_page.hpp"
#include "fake/fake_page.hpp"
#include "fake/fake_store.hpp"
#include "meta/meta_state.hpp"
#include "meta/meta_store.hpp"
#include "meta_layer.hpp"

using namespace tessmoor;
using namespace tessmoor::meta;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Bytes 0, 1, 2, ... in turn: keys and ids that tests can predict.
std::vector<std::uint8_t> countingBytes(std::size_t count) {
    // Shared by all calls in the process and wrapping from 255 to 0, so the bytes of a key depend
    // on the calls made before it. That is why the test of a made key looks at its prefix and not
    // at the rest.
    static std::uint8_t next = 0;
    std::vector<std::uint8_t> bytes(count);
    for (std::uint8_t& b : bytes) b = next++;
    return bytes;
}

// A started meta layer on fake ports, in winter 2027 unless told otherwise,
// with what it tells the game recorded.
struct MetaScene {
    platform::fake::FakePage page;
    platform::fake::FakeMetaPage metaPage;
    platform::fake::FakeOverlayPage overlayPage{page};
    platform::fake::FakeClock clock;
    platform::fake::FakeStore store;
    platform::fake::FakeHttp http;
    platform::fake::FakeOutside outside;
    // Kept as a member so that a test can change the ports, such as the platform or the update
    // check, between building the scene and start(), which hands them over.
    LayerPorts layer{metaPage,      overlayPage,
                     http,          outside,
                     countingBytes, {"https://service.test", "https://maker.test", "https://share.test/", "linux"}};
    // Declared after the fakes and so destroyed before them, as it works on them through its
    // ports.
    MetaLayer meta;
    std::vector<std::string> applied;  // "slot=id" or "slot=none"
    int closes = 0;
    bool heldAtClose = false;  // the panel still held the page when the game heard of its closing

    explicit MetaScene(std::string today = "2027-01-10", long long gems = 0) {
        clock.today = std::move(today);
        // The gems are written through a store of the same name on the same backing, so the layer
        // finds them when it starts. With 0 nothing is written, which leaves the backing empty for
        // the test that expects no keys.
        if (gems > 0) MetaStore(store, "tessmoor").give(Reward::gems(gems));
    }

    // Kept apart from the constructor so that a test can prepare the fakes first.
    MetaScene& start() {
        meta.init({"tessmoor", "tessmoor", "1.0.0", app::LOOK_SLOTS,
                   [this](const std::string& slot, const LookItem* item) {
                       applied.push_back(slot + "=" + (item ? item->id : "none"));
                       // Also noted among the page's own additions, which lets a test see whether
                       // a look was applied before or after the root element came in.
                       metaPage.body.push_back("apply " + slot);
                   },
                   [this] {
                       ++closes;
                       // Asked inside the callback, because the page has been let go by the time
                       // the closing press returns.
                       heldAtClose = page.holdsPage("pm");
                   }},
                  {page, clock, store, [] { return 0.5; }, layer});
        return *this;
    }

    const MetaState& state() { return meta.debugView().store; }
    std::string panel() { return page.element("pm").text; }
    std::vector<std::string> toasts() { return page.element("pm-toasts").children; }
};

}  // namespace

TEST(MetaLayer, ShowsAndRecordsNothingBeforeItStarts) {
    MetaScene scene;
    EXPECT_EQ(scene.meta.menuHtml(), "");
    EXPECT_EQ(scene.meta.readyCount(), 0);
    // Points and the daily gift may be asked for before init(), and must then leave neither a
    // stored key nor an element in the page.
    scene.meta.points(10);
    scene.meta.autoDaily();
    EXPECT_TRUE(scene.store.keys().empty());
    EXPECT_TRUE(scene.metaPage.body.empty());
}

TEST(MetaLayer, StartsInOrder) {
    MetaScene scene;
    // The look is equipped ahead of the start without being owned. As looks not owned are not
    // applied, it shows up below just because the start gives out the supporter looks before it
    // applies the equipped ones.
    MetaStore(scene.store, "tessmoor").equip("tiles", "supporter-tiles");
    scene.start();
    // The root first, the equipped look once the season and catalogue exist.
    EXPECT_THAT(scene.metaPage.body, ElementsAre("<div id=\"pm\" class=\"pm-hidden\"></div>", "apply tiles"));
    EXPECT_EQ(scene.metaPage.bodyAttributes["data-season"], "winter");
    EXPECT_EQ(scene.metaPage.pageVariables["--pm-base"], scene.meta.debugView().season->season.palette.base);
    EXPECT_EQ(scene.metaPage.clickAttribute, "data-pm");
    EXPECT_EQ(scene.metaPage.backdropId, "pm");
    EXPECT_EQ(scene.metaPage.fieldKeysId, "pm");
    EXPECT_EQ(scene.metaPage.tabKeysId, "pm");
    EXPECT_EQ(scene.metaPage.published["__pmVersion"], "1.0.0");
    EXPECT_THAT(scene.overlayPage.appendedCanvases, ElementsAre("pm-fx"));
    // The calendar's refresh waits for the menu to be in the page.
    EXPECT_TRUE(scene.http.requested.empty());
    // Advancing by nothing still fires a timer that was set without a delay.
    scene.clock.advance(0);
    EXPECT_THAT(scene.http.requested, ElementsAre("/seasons.json"));
    // Every player owns the supporter looks.
    EXPECT_THAT(scene.state().inv, testing::IsSupersetOf({"supporter-tiles", "supporter-table", "fx-supporter"}));
}

TEST(MetaLayer, DebugModeFixesTheDayAndAsksTheServiceNothing) {
    MetaScene scene;
    // The season in the query wins over the scene's winter day. The later setNow() wins over the
    // query in turn: the last day of October brings halloween.
    scene.page.query = "?debug&season=summer";
    scene.start();
    EXPECT_EQ(scene.metaPage.bodyAttributes["data-season"], "summer");
    EXPECT_TRUE(scene.http.requested.empty());
    scene.meta.setNow("2027-10-31");
    EXPECT_EQ(scene.meta.debugView().dayKey, "2027-10-31");
    EXPECT_EQ(scene.metaPage.bodyAttributes["data-season"], "halloween");
}

TEST(MetaLayer, ActionsChangeTheRecordAndRebuildTheirPanel) {
    // The two purchases sit on either side of the price of 300: 300 gems leave 0, and 299 stay
    // untouched. An empty panelHolds matches any panel, so the unknown word is judged by its gems
    // and toasts. The two claims that fail still bring up the season panel, without a toast.
    const struct {
        const char* name;
        long long gems;
        std::vector<std::pair<std::string, std::string>> presses;
        long long gemsAfter;
        std::vector<std::string> toasts;
        const char* panelHolds;
    } cases[] = {
        {"take the daily gift", 0, {{"take-daily", ""}}, 10, {"+10 gems"}, "Claimed today. Come back tomorrow!"},
        {"buy with exactly enough", 300, {{"buy", "aurora-tiles"}}, 0, {"Aurora tile set is yours!"}, "Using"},
        {"buy with too few",
         299,
         {{"buy", "aurora-tiles"}},
         299,
         {"Not enough gems yet. Claim your daily gift and season rewards."},
         "Looks"},
        {"an unknown word", 50, {{"dance", ""}}, 50, {}, ""},
        {"claim a tier not reached", 0, {{"claim", "0:f"}}, 0, {}, "season"},
        {"a claim that names no tier", 0, {{"claim", "x:f"}}, 0, {}, "season"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MetaScene scene("2027-01-10", c.gems);
        scene.start();
        for (const auto& [word, arg] : c.presses) scene.metaPage.press(word, arg);
        EXPECT_EQ(scene.state().gems, c.gemsAfter);
        EXPECT_EQ(scene.toasts().size(), c.toasts.size());
        // Both sizes bound the loop, because the size check above does not stop the test when it
        // fails.
        for (std::size_t i = 0; i < c.toasts.size() && i < scene.toasts().size(); ++i)
            EXPECT_THAT(scene.toasts()[i], HasSubstr(c.toasts[i]));
        EXPECT_THAT(scene.panel(), HasSubstr(c.panelHolds));
    }
}

TEST(MetaLayer, ABoughtLookIsUsedAtOnceAndCanBeTakenOff) {
    MetaScene scene("2027-01-10", 300);
    scene.start();
    // Buying also equips. The 300 gems are gone afterwards, so putting the look on again below
    // must cost nothing. Taking off names the slot, while putting on names the item.
    scene.metaPage.press("buy", "aurora-tiles");
    EXPECT_THAT(scene.applied, ElementsAre("tiles=aurora-tiles"));
    scene.metaPage.press("unequip", "tiles");
    scene.metaPage.press("equip", "aurora-tiles");
    EXPECT_THAT(scene.applied, ElementsAre("tiles=aurora-tiles", "tiles=none", "tiles=aurora-tiles"));
    EXPECT_TRUE(scene.meta.equipped("tiles") != nullptr);
}

TEST(MetaLayer, DisabledControlsChangeNothing) {
    MetaScene scene("2027-01-10", 300);
    scene.start();
    // The third argument marks the control as disabled. The gems would be enough, so the mark
    // alone stops the purchase, and no panel opens either.
    scene.metaPage.press("buy", "aurora-tiles", true);
    EXPECT_EQ(scene.state().gems, 300);
    EXPECT_EQ(scene.panel(), "");
}

TEST(MetaLayer, EffectsFollowTheSwitch) {
    MetaScene scene;
    scene.start();
    scene.metaPage.press("fx", "off");
    EXPECT_EQ(scene.state().fx, "off");
    EXPECT_TRUE(scene.page.hasClass("pm-fx", "off"));
    // A word that names no known choice is dropped, and the stored one stays.
    scene.metaPage.press("fx", "sideways");
    EXPECT_EQ(scene.state().fx, "off");
    scene.metaPage.press("fx", "auto");
    EXPECT_EQ(scene.state().fx, "auto");
    EXPECT_FALSE(scene.page.hasClass("pm-fx", "off"));
}

TEST(MetaLayer, SeasonPointsAnnounceANewRewardAndClaimAllTakesEveryOne) {
    MetaScene scene;
    scene.start();
    scene.meta.points(0);
    EXPECT_TRUE(scene.toasts().empty());
    // These points make at least three rewards claimable at once, as the count below is at least 4
    // with the daily gift, yet they bring a single toast.
    scene.meta.points(60);
    ASSERT_EQ(scene.toasts().size(), 1u);
    EXPECT_THAT(scene.toasts()[0], HasSubstr("Winter reward ready! Open the season to claim it."));
    const int ready = scene.meta.readyCount();  // the claimable rewards and the daily gift
    ASSERT_GE(ready, 4);
    scene.metaPage.press("claim", "0:f");
    EXPECT_EQ(scene.state().gems, 20);
    EXPECT_THAT(scene.toasts().back(), HasSubstr("+20 gems"));
    // The same tier claimed twice must pay once and lower the count by one.
    scene.metaPage.press("claim", "0:f");
    EXPECT_EQ(scene.state().gems, 20);
    EXPECT_EQ(scene.meta.readyCount(), ready - 1);
    // The one thing still ready afterwards is the daily gift, which this press does not take.
    scene.metaPage.press("claim-all");
    EXPECT_EQ(scene.meta.readyCount(), 1);
    EXPECT_THAT(scene.toasts().back(), HasSubstr("All rewards claimed!"));
    EXPECT_THAT(scene.panel(), HasSubstr("Winter season"));
}

TEST(MetaLayer, AtMostTwoToastsShowAndEachGoes) {
    MetaScene scene;
    scene.start();
    // The gift's ten gems do not pay for aurora-tiles at 300. Two purchases follow the gift, so
    // its toast has to make room, and the older of the two left is about missing gems.
    for (const char* word : {"dance", "take-daily", "take-daily"}) scene.metaPage.press(word);
    scene.metaPage.press("buy", "aurora-tiles");
    scene.metaPage.press("buy", "candy-tiles");
    ASSERT_EQ(scene.toasts().size(), 2u);
    EXPECT_THAT(scene.toasts()[0], HasSubstr("Not enough gems"));
    // After 2600 ms a toast has begun to fade but is still in the page; 500 ms later it is
    // removed.
    scene.clock.advance(2600);
    EXPECT_TRUE(scene.page.hasClass("pm-toast-2", "pm-fading"));
    scene.clock.advance(500);
    EXPECT_TRUE(scene.toasts().empty());
}

TEST(MetaLayer, TheDailyGiftOpensByItselfOnlyWhenItWaits) {
    const struct {
        const char* name;
        const char* query;
        bool claimedToday;
        bool panelOpen;
        bool opens;
    } cases[] = {
        {"a gift waits", "", false, false, true},
        {"claimed today", "", true, false, false},
        {"a panel is open", "", false, true, false},
        {"debug mode", "?debug", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MetaScene scene;
        scene.page.query = c.query;
        // The claim is written for the scene's default day. On any later day a new gift would be
        // waiting, and the panel would open.
        if (c.claimedToday) MetaStore(scene.store, "tessmoor").claimDaily(*parseDay("2027-01-10") + 43200000);
        scene.start();
        if (c.panelOpen) scene.metaPage.press("shop");
        scene.meta.autoDaily();
        EXPECT_EQ(scene.panel().find("Daily gift") != std::string::npos, c.opens);
    }
}

TEST(MetaLayer, TheBackdropClosesThePanelAndTellsTheGame) {
    MetaScene scene;
    scene.start();
    scene.metaPage.press("season");
    EXPECT_TRUE(scene.page.hasClass("pm", "pm-open"));
    scene.metaPage.pressBackdrop();
    EXPECT_TRUE(scene.page.hasClass("pm", "pm-hidden"));
    EXPECT_EQ(scene.panel(), "");
    EXPECT_EQ(scene.closes, 1);
}

// Each panel holds the page from the moment it opens: what lies behind is
// out of reach, the keyboard stays in it as it is rebuilt or replaced by
// another panel, and Escape, the close button or the backdrop close it
// alone, giving the game the chance to rebuild the screen behind before
// the keyboard goes back there.
TEST(MetaLayer, APanelIsAModalDialogUntilItCloses) {
    const struct {
        const char* name;
        std::function<void(MetaScene&)> close;
    } closings[] = {
        {"Escape", [](MetaScene& s) { EXPECT_TRUE(s.page.keyDown("Escape")); }},
        {"the close button", [](MetaScene& s) { s.metaPage.press("close"); }},
        {"the backdrop", [](MetaScene& s) { s.metaPage.pressBackdrop(); }},
    };
    for (const auto& c : closings) {
        SCOPED_TRACE(c.name);
        MetaScene scene;
        // The game's element has to be there before the panel opens, so that the test can see it
        // become inert and come back.
        scene.page.elements["ui"] = {};
        scene.start();
        scene.metaPage.press("daily");
        ASSERT_TRUE(scene.page.holdsPage("pm"));
        EXPECT_TRUE(scene.page.element("ui").inert);
        EXPECT_EQ(scene.page.element("pm").focusedInside, 1);

        scene.metaPage.press("take-daily");
        scene.metaPage.press("shop");
        scene.metaPage.press("tab", "fx");
        EXPECT_EQ(scene.page.dialogs.size(), 1u) << "one dialog, rebuilt";
        // Three presses after the opening rebuild the panel: the gift, the shop and its tab. Each
        // keeps the focus, while moving it inside happens once, at the opening.
        EXPECT_EQ(scene.page.element("pm").focusKept, 3);
        EXPECT_EQ(scene.page.element("pm").focusedInside, 1);

        c.close(scene);
        EXPECT_EQ(scene.panel(), "");
        EXPECT_EQ(scene.closes, 1);
        EXPECT_TRUE(scene.heldAtClose);
        EXPECT_FALSE(scene.page.dialogOpen());
        EXPECT_EQ(scene.page.closedDialogs, std::vector<std::string>{"pm"});
        EXPECT_FALSE(scene.page.element("ui").inert);
        // keyDown() tells whether the key was taken. The closed panel must no longer take it, and
        // the count of closes stays at 1.
        EXPECT_FALSE(scene.page.keyDown("Escape")) << "a second Escape is the game's again";
        EXPECT_EQ(scene.closes, 1);
    }
}

TEST(MetaLayer, AResultsScreenGetsOneShareButtonAndOneRowOfGames) {
    MetaScene scene;
    scene.start();
    // The first screen has both flags unset and is given a share button and a row of games. The
    // second has both set and gets empty strings, which add neither.
    scene.metaPage.results.push_back({{"Perfect!", std::nullopt, "Perfect! Level 3", false, false}});
    scene.metaPage.results.push_back({{"Board cleared", std::nullopt, "Board cleared", true, true}});
    scene.metaPage.changeElements();
    // The page can change again after the screens were dealt with, so the pass runs a second time
    // over the same ones.
    scene.metaPage.changeElements();
    const auto& first = *scene.metaPage.results[0].given;
    EXPECT_THAT(first.share, HasSubstr("Perfect in tessmoor. Can you beat me?"));
    EXPECT_THAT(first.more, HasSubstr("data-pm=\"game\""));
    EXPECT_EQ(scene.metaPage.results[1].given->share, "");
    EXPECT_EQ(scene.metaPage.results[1].given->more, "");
}

TEST(MetaLayer, PreviewCanvasesArePaintedOnceFromTheCalendarAndCatalogue) {
    MetaScene scene;
    scene.start();
    scene.metaPage.newCanvases.push_back({"motif:winter", 88, 88});
    scene.metaPage.newCanvases.push_back({"item:aurora-tiles", 96, 96});
    // An id that is not in the catalogue still counts among the painted canvases, which makes
    // three, but its picture stays blank.
    scene.metaPage.newCanvases.push_back({"item:no-such-look", 96, 96});
    scene.metaPage.changeElements();
    ASSERT_EQ(scene.metaPage.paintedCanvases.size(), 3u);
    EXPECT_FALSE(scene.metaPage.paintedCanvases[0].picture->recorder.calls.empty());
    EXPECT_FALSE(scene.metaPage.paintedCanvases[1].picture->recorder.calls.empty());
    EXPECT_TRUE(scene.metaPage.paintedCanvases[2].picture->recorder.calls.empty());
    EXPECT_EQ(scene.metaPage.progressPasses, 1);
}

TEST(MetaLayer, SharingCopiesTheMessageAndOpensTheMessagingService) {
    MetaScene scene;
    scene.start();
    scene.metaPage.press("share", "Perfect in tessmoor. Can you beat me?");
    // The message is the text, a space and the game's address at the service. In the link it is
    // percent-encoded: a space turns into %20, ? into %3F, : into %3A and / into %2F.
    const std::string message = "Perfect in tessmoor. Can you beat me? https://service.test/tessmoor/";
    EXPECT_THAT(scene.outside.copied, ElementsAre(message));
    EXPECT_THAT(
        scene.outside.opened,
        ElementsAre("https://share.test/?text=Perfect%20in%20tessmoor.%20Can%20you%20beat%20me%3F%20https%3A%2F%2F"
                    "service.test%2Ftessmoor%2F"));
    EXPECT_THAT(scene.toasts().back(), HasSubstr("Link copied too, so you can paste it anywhere."));
}

// Where the system browser cannot be reached, the browser build goes to the
// address itself; the desktop window, which holds only the game, leaves the
// player something to paste and says what: the address of a game page, or
// the whole message of a share (copied before the opening, and kept).
struct UnopenedCase {
    const char* name;
    const char* platform;
    const char* action;
    const char* arg;
    std::vector<std::string> copied;
    std::vector<std::string> navigated;
    const char* toast;  // the last toast's text, or "" to skip
};

// GoogleTest finds this function by its name and argument type, and prints the case's name where
// it would otherwise print the bytes of the struct.
void PrintTo(const UnopenedCase& c, std::ostream* out) { *out << c.name; }

class UnopenedAddressTest : public testing::TestWithParam<UnopenedCase> {};

TEST_P(UnopenedAddressTest, LeavesThePlayerWhatTheToastSays) {
    const UnopenedCase& c = GetParam();
    MetaScene scene;
    // The platform and the failing opener are set before start(), and the press is then the first
    // thing that meets them.
    scene.layer.settings.platform = c.platform;
    scene.outside.openerWorks = false;
    scene.start();
    scene.metaPage.press(c.action, c.arg);
    EXPECT_EQ(scene.outside.copied, c.copied);
    EXPECT_EQ(scene.outside.navigated, c.navigated);
    // An empty text skips the check. Otherwise the toast may be any of those showing, not just the
    // newest.
    if (*c.toast) {
        EXPECT_THAT(scene.toasts(), testing::Contains(HasSubstr(c.toast)));
    }
}

const std::string GAME_PAGE = "https://maker.test/games/quillet/";
// The cases below keep pointers from c_str(), so this string has to outlive them and stay
// unchanged.
const std::string SHARED = "Perfect in tessmoor. Can you beat me?";
const std::string SHARED_MESSAGE = SHARED + " https://service.test/tessmoor/";
const std::string SHARE_ADDRESS =
    "https://share.test/?text=Perfect%20in%20tessmoor.%20Can%20you%20beat%20me%3F%20https%3A%2F%2Fservice.test%2F"
    "tessmoor%2F";

// The rows pair both actions with both platforms. On the web a game page copies nothing and is
// simply gone to, while a share has copied its message before the page goes to the share address.
// The last argument turns a row's name into the test's; GoogleTest accepts letters, digits and
// underscores there, so the names have no spaces.
INSTANTIATE_TEST_SUITE_P(
    Platforms, UnopenedAddressTest,
    testing::Values(UnopenedCase{"GamePageOnTheDesktop",
                                 "linux",
                                 "game",
                                 "quillet",
                                 {GAME_PAGE},
                                 {},
                                 "Could not open your browser. The address is copied: paste it there."},
                    UnopenedCase{"GamePageOnTheWeb", "web", "game", "quillet", {}, {GAME_PAGE}, ""},
                    UnopenedCase{"ShareOnTheDesktop",
                                 "linux",
                                 "share",
                                 SHARED.c_str(),
                                 {SHARED_MESSAGE},
                                 {},
                                 "Could not open your browser. The message is copied: paste it anywhere."},
                    UnopenedCase{"ShareOnTheWeb",
                                 "web",
                                 "share",
                                 SHARED.c_str(),
                                 {SHARED_MESSAGE},
                                 {SHARE_ADDRESS},
                                 "Link copied too, so you can paste it anywhere."}),
    [](const testing::TestParamInfo<UnopenedCase>& info) { return std::string(info.param.name); });

TEST(MetaLayer, SaysHelloOnceAUtcDay) {
    MetaScene scene;
    // The greeting goes by this UTC day, which is separate from the day the scene sets for the
    // calendar.
    scene.clock.todayUtc = "2027-01-10";
    scene.start();
    scene.meta.sayHello("tessmoor");
    // On the same day a second greeting must send nothing.
    scene.meta.sayHello("tessmoor");
    ASSERT_EQ(scene.http.posted.size(), 1u);
    EXPECT_EQ(scene.http.posted[0].first, "/api/hello");
    EXPECT_EQ(scene.http.posted[0].second.text, R"({"g":"tessmoor","p":"linux","n":1})");
    EXPECT_EQ(scene.http.posted[0].second.contentType, "text/plain");
    EXPECT_TRUE(scene.http.posted[0].second.keepAlive);
    // A new day brings a new request, with n at 0 where the first greeting of all had 1. The at()
    // below throws if that request is missing, instead of reading past the end.
    scene.clock.todayUtc = "2027-01-11";
    scene.meta.sayHello("tessmoor");
    EXPECT_EQ(scene.http.posted.at(1).second.text, R"({"g":"tessmoor","p":"linux","n":0})");
}

TEST(MetaLayer, SaysNoHelloInDebugModeOrUnderAutomation) {
    // One reason is set at a time, so each has to be enough without the other.
    for (const bool debug : {true, false}) {
        MetaScene scene;
        if (debug)
            scene.page.query = "?debug";
        else
            scene.metaPage.isAutomated = true;
        scene.start();
        scene.meta.sayHello("tessmoor");
        EXPECT_TRUE(scene.http.posted.empty());
    }
}

TEST(MetaLayer, ATypedKeyIsCheckedWithTheService) {
    // Two rows have no reply: "hello" is turned down for its form, and the well-formed key is
    // reported as having no connection. The last row uses small letters and spaces in place of
    // dashes, which must be accepted as a key all the same.
    const struct {
        const char* typed;
        std::optional<platform::HttpReply> reply;
        const char* toast;
    } cases[] = {
        {"hello", std::nullopt, "That does not look like a pelmora key. It starts with PEL-."},
        {"PEL-AAAAA-AAAAA-AAAAA-AAAAA", platform::HttpReply{404, "{}"},
         "That key was not found. Check it and try again."},
        {"PEL-AAAAA-AAAAA-AAAAA-AAAAA", std::nullopt, "No connection right now. Try again in a moment."},
        {"pel aaaaa aaaaa aaaaa aaaaa", platform::HttpReply{200, R"({"gems":70})"},
         "Welcome back! Your things from that key are here."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        MetaScene scene;
        if (c.reply) scene.http.replies["/api/sync"] = *c.reply;
        scene.start();
        scene.metaPage.fields["pm-keyin"] = c.typed;
        scene.metaPage.press("usekey");
        EXPECT_THAT(scene.toasts().back(), HasSubstr(c.toast));
    }
    MetaScene scene;
    scene.http.replies["/api/sync"] = {200, R"({"gems":70})"};
    scene.start();
    scene.metaPage.fields["pm-keyin"] = "PEL-AAAAA-AAAAA-AAAAA-AAAAA";
    // Enter in the field does the same as the usekey press. The 70 gems come from the service's
    // reply to the sync.
    scene.metaPage.pressEnterInField();
    EXPECT_EQ(scene.state().gems, 70);
    EXPECT_THAT(scene.panel(), HasSubstr("PEL-AAAAA-AAAAA-AAAAA-AAAAA"));
    // The field still holds the key that is now in use, which has to be noticed as such. The
    // apostrophe in the toast is expected in its escaped form.
    scene.metaPage.press("usekey");
    EXPECT_THAT(scene.toasts().back(), HasSubstr("That is already this device&#39;s key."));
}

TEST(MetaLayer, AKeyIsMadeOnAskingAndCopiedOrSelected) {
    MetaScene scene;
    scene.start();
    scene.metaPage.press("tab", "key");
    EXPECT_THAT(scene.panel(), HasSubstr("Get my pelmora key"));
    scene.metaPage.press("makekey");
    // One request in all, for opening the tab and making the key together.
    ASSERT_EQ(scene.http.posted.size(), 1u);
    EXPECT_THAT(scene.panel(), HasSubstr(">PEL-"));
    EXPECT_THAT(scene.panel(), HasSubstr("Copy key"));
    scene.metaPage.press("copykey");
    ASSERT_EQ(scene.outside.copied.size(), 1u);
    EXPECT_THAT(scene.outside.copied[0], testing::StartsWith("PEL-"));
    EXPECT_THAT(scene.toasts().back(), HasSubstr("Key copied. Keep it somewhere safe."));
    // When the clipboard refuses, the key's text is selected in the page instead, and the toast
    // tells the player to copy it. The fake selects just the elements listed as selectable.
    scene.outside.clipboardWorks = false;
    scene.metaPage.selectable.insert("pm-keytext");
    scene.metaPage.press("copykey");
    EXPECT_THAT(scene.metaPage.selected, ElementsAre("pm-keytext"));
    EXPECT_THAT(scene.toasts().back(), HasSubstr("Key selected: copy it with your device."));
}

TEST(MetaLayer, SyncsAfterStartAndWhenHiddenOnlyWithTheKeyOnAndSomethingNew) {
    MetaScene scene;
    // The switch is stored before the start so that the layer finds the key in use. The reply
    // prepared below lets the first sync succeed, after which the record has nothing new to send.
    scene.store.set("pelmora.keyon", "1");
    scene.http.replies["/api/sync"] = {200, R"({"gems":0})"};
    scene.start();
    EXPECT_TRUE(scene.http.posted.empty());
    // start() itself has sent nothing; the first sync comes within these 1200 ms.
    scene.clock.advance(1200);
    ASSERT_EQ(scene.http.posted.size(), 1u);
    scene.page.hide();
    EXPECT_EQ(scene.http.posted.size(), 1u);  // nothing new since
    // The gift changes the record, so hiding the page now has something to send. The request is
    // marked keepAlive because the page may be gone before it ends.
    scene.metaPage.press("take-daily");
    scene.page.hide();
    ASSERT_EQ(scene.http.posted.size(), 2u);
    EXPECT_TRUE(scene.http.posted[1].second.keepAlive);
}

TEST(MetaLayer, TheUpdateCheckStartsAMomentAfterTheLayerAndItsOutcomeIsKept) {
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "debug mode" : "a player's start");
        MetaScene scene;
        if (debug) scene.page.query = "?debug";
        std::optional<UpdateCheck> asked;
        // Keeps the check it is handed instead of running it, so the test can see when it arrives
        // and use its callbacks itself.
        scene.layer.checkUpdate = [&](UpdateCheck check) { asked = std::move(check); };
        scene.start();
        // One millisecond short of 2500, then exactly on it, which pins the delay from both sides.
        scene.clock.advance(2499);
        EXPECT_FALSE(asked);
        scene.clock.advance(1);
        EXPECT_EQ(asked.has_value(), !debug);
        // In debug mode no check was asked for, so there are no callbacks to try.
        if (!asked) continue;
        EXPECT_EQ(asked->version, "1.0.0");
        asked->toast("Update failed");
        EXPECT_THAT(scene.toasts().back(), HasSubstr("Update failed"));
        // The outcome has to reach two places: the value published on the page and the layer's
        // debug view.
        asked->done("current");
        EXPECT_EQ(scene.metaPage.published["__pmUpdate"], "current");
        EXPECT_EQ(scene.meta.debugView().updateStatus, "current");
    }
}
