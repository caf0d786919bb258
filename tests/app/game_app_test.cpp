#include <gtest/gtest.h>

#include <cmath>

#include "fake/fake_clock.hpp"
#include "fake/fake_page.hpp"
#include "fake/fake_store.hpp"
#include "game_app.hpp"

using namespace tessmoor;
using platform::fake::FakeClock;
using platform::fake::FakePage;
using platform::fake::FakeStore;

namespace {

struct Fixture {
    FakePage page;
    FakeClock clock;
    FakeStore store;
    app::GameApp game{{page, clock, store}};

    Fixture() { page.elements["splash"] = {}; }
};

}  // namespace

TEST(GameApp, DrawingRatioIsCappedAtTwo) {
    struct Case { double device; double ratio; };
    for (const Case c : {Case{1, 1}, {1.5, 1.5}, {2, 2}, {3, 2}, {0, 1}, {-1, 1}, {std::nan(""), 1}})
        EXPECT_EQ(app::drawingRatio(c.device), c.ratio) << c.device;
}

TEST(GameApp, CanvasFollowsTheWindowAtTheRatio) {
    Fixture f;
    f.page.ratio = 3;
    f.page.window = {400.4, 800.5};
    f.game.start();
    EXPECT_EQ(f.page.canvasNamed("game").width(), 801);
    EXPECT_EQ(f.page.canvasNamed("game").height(), 1601);

    f.page.ratio = 1.5;
    f.page.resizeTo(1280, 720);
    EXPECT_EQ(f.game.width(), 1280);
    EXPECT_EQ(f.game.ratio(), 1.5);
    EXPECT_EQ(f.page.canvasNamed("game").width(), 1920);
    EXPECT_EQ(f.page.canvasNamed("game").height(), 1080);
}

TEST(GameApp, FramesCopyTheTableOneToOneAndKeepComing) {
    Fixture f;
    f.game.start();
    ASSERT_EQ(f.clock.pendingFrames(), 1u);
    f.clock.runFrame();
    const std::vector<std::string>& calls = f.page.canvasNamed("game").recorder.calls;
    EXPECT_EQ(calls, (std::vector<std::string>{"setTransform 1 0 0 1 0 0", "drawImage image0 0 0"}));
    EXPECT_EQ(f.clock.pendingFrames(), 1u);
    f.clock.runFrame();
    EXPECT_EQ(f.page.createdImages.size(), 1u) << "the table is painted once";
}

TEST(GameApp, SplashFadesThenGoes) {
    struct Case { const char* query; const char* storedFlag; bool debug; double fadeMs; double goneMs; };
    const Case cases[] = {
        {"", nullptr, false, 1300, 1800},
        {"?debug", nullptr, true, 0, 50},
        {"?x=1&debug=0", nullptr, true, 0, 50},
        {"", "1", true, 0, 50},
        {"", "0", false, 1300, 1800},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.page.query = c.query;
        if (c.storedFlag) f.store.items[app::DEBUG_KEY] = c.storedFlag;
        f.game.start();
        EXPECT_EQ(f.game.debug(), c.debug) << c.query;
        if (c.fadeMs > 0) {
            f.clock.advance(c.fadeMs - 1);
            EXPECT_FALSE(f.page.elements["splash"].contains("out")) << c.query;
        }
        f.clock.advance(c.fadeMs > 0 ? 1 : 0);
        EXPECT_TRUE(f.page.elements["splash"].contains("out")) << c.query;
        f.clock.advance(c.goneMs - c.fadeMs - 1);
        EXPECT_TRUE(f.page.hasElement("splash")) << c.query;
        f.clock.advance(1);
        EXPECT_FALSE(f.page.hasElement("splash")) << c.query;
    }
}

TEST(GameApp, FailingStoreAndMissingSplashAreHarmless) {
    Fixture f;
    f.store.failReads = true;
    f.page.elements.clear();
    f.game.start();
    EXPECT_FALSE(f.game.debug());
    EXPECT_EQ(f.clock.pendingTimers(), 0u);
}
