/*
 * Runs the game application on a fake page, clock, store and audio, and reads back canvas sizes,
 * recorded drawing calls, timers and page elements. Frames and timers wait until a test runs them,
 * so a test acts, lets the frame run and then looks at what it did. The main menu hides the board,
 * which is why the tests of drawing first open a screen that shows it. Several tests count calls
 * over the recorder's whole life, so an unchanged count means that nothing was added.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "fake/fake_clock.hpp"
#include "fake/fake_page.hpp"
#include "fake/recording_audio.hpp"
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
    platform::fake::RecordingAudio audio;
    // Declared last, so it is built after the fakes it is given and destroyed before them.
    app::GameApp game{{page, clock, store, audio, [] { return 0.5; }, ""}};

    // The game is made but not started, which leaves a test free to set the window, the ratio or
    // the store before it calls start().
    Fixture() { page.elements["splash"] = {}; }

    // Leaves the main menu, which hides the board, for a screen over it.
    void showTheBoard() { page.click("ui", "how"); }
};

}  // namespace

TEST(GameApp, DrawingRatioIsCappedAtTwo) {
    struct Case {
        double device;
        double ratio;
    };
    // Whatever is not a positive number falls back to 1, NaN included, and anything above 2 is cut
    // to 2.
    for (const Case c : {Case{1, 1}, {1.5, 1.5}, {2, 2}, {3, 2}, {0, 1}, {-1, 1}, {std::nan(""), 1}})
        EXPECT_EQ(app::drawingRatio(c.device), c.ratio) << c.device;
}

TEST(GameApp, CanvasFollowsTheWindowAtTheRatio) {
    Fixture f;
    f.page.ratio = 3;
    f.page.window = {400.4, 800.5};
    f.game.start();
    // The ratio of 3 is cut to 2, and the size is rounded after scaling: 400.4 * 2 = 800.8 gives
    // 801, where rounding the width first would give 800.
    EXPECT_EQ(f.page.canvasNamed("game").width(), 801);
    EXPECT_EQ(f.page.canvasNamed("game").height(), 1601);

    f.page.ratio = 1.5;
    f.page.resizeTo(1280, 720);
    EXPECT_EQ(f.game.width(), 1280);
    EXPECT_EQ(f.game.ratio(), 1.5);
    EXPECT_EQ(f.page.canvasNamed("game").width(), 1920);
    EXPECT_EQ(f.page.canvasNamed("game").height(), 1080);
}

TEST(GameApp, AFrameCopiesTheBoardPictureOnceThenTheLoopSleeps) {
    Fixture f;
    f.page.ratio = 2;
    f.game.start();
    f.showTheBoard();
    ASSERT_EQ(f.clock.pendingFrames(), 1u);
    f.clock.runFrame();
    // A reference to the live list, not a copy. The scale must come first, because the calls after
    // it are given in page units.
    const std::vector<std::string>& calls = f.page.canvasNamed("game").recorder.calls;
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0], "setTransform 2 0 0 2 0 0") << "drawing in page units";
    const std::vector<std::string> copies = f.page.canvasNamed("game").recorder.named("drawImage");
    ASSERT_EQ(copies.size(), 1u) << "one image copy";
    EXPECT_EQ(f.clock.pendingFrames(), 0u) << "nothing animates, so no frame is asked for";

    const std::size_t images = f.page.createdImages.size();
    f.page.keyDown("x");
    ASSERT_EQ(f.clock.pendingFrames(), 1u) << "an input wakes the loop";
    f.clock.runFrame();
    // The recorder still holds the first frame's copy, so a count of 1 means that the second frame
    // added none.
    EXPECT_EQ(f.page.canvasNamed("game").recorder.named("drawImage").size(), 1u)
        << "the same picture is not copied again";
    EXPECT_EQ(f.page.createdImages.size(), images) << "nothing new is painted";
    EXPECT_EQ(f.clock.pendingFrames(), 0u);
}

TEST(GameApp, ShowsTheDemonstrationPyramidInTheSavedTheme) {
    struct Case {
        const char* stored;
        const char* theme;
    };
    // With nothing stored the theme is ivory, and an unknown name such as "moss" falls back to it
    // as well.
    for (const Case c : {Case{nullptr, "ivory"}, {R"({"theme":"jade"})", "jade"}, {R"({"theme":"moss"})", "ivory"}}) {
        Fixture f;
        if (c.stored) f.store.items["tessmoor.save.v1"] = c.stored;
        // A game of its own, made after the store is filled, so the saved theme is there whether
        // it is read on construction or on start. The fixture's game stays unstarted.
        app::GameApp game({f.page, f.clock, f.store, f.audio, [] { return 0.5; }, ""});
        game.start();
        ASSERT_NE(game.view().state().b, nullptr);
        EXPECT_EQ(game.view().state().b->layout->id, "pyramid");
        EXPECT_EQ(game.view().state().b->tiles().size(), 120u);
        EXPECT_EQ(game.view().state().theme.id, c.theme);
        EXPECT_EQ(game.art().art().theme, c.theme);
        EXPECT_EQ(game.art().art().w, game.view().state().tw) << "faces at the fitted size";
    }
}

TEST(GameApp, TheMainMenuDrawsNothingUnderItsOwnBackground) {
    Fixture f;
    f.game.start();
    f.clock.runFrame();
    EXPECT_TRUE(f.page.canvasNamed("game").recorder.calls.empty());
    for (const platform::fake::RecordingImage* image : f.page.createdImages) {
        EXPECT_TRUE(image->recorder.calls.empty()) << image->label << ": nothing painted";
    }

    f.showTheBoard();
    f.clock.runFrame();
    EXPECT_EQ(f.page.canvasNamed("game").recorder.named("drawImage").size(), 1u) << "the board, once it shows";
    std::set<int> shownKinds;
    for (const Tile& tile : f.game.view().state().b->tiles()) shownKinds.insert(tile.kind);
    const view::SpriteCache& sprites = f.game.art().art();
    for (int kind = 0; kind < 42; ++kind) {
        // A kind without a face has a null pointer here, and dynamic_cast turns null into null, so
        // one comparison covers both outcomes.
        const auto* face =
            dynamic_cast<const platform::fake::RecordingImage*>(sprites.faces[static_cast<std::size_t>(kind)]);
        EXPECT_EQ(face != nullptr, shownKinds.contains(kind))
            << "kind " << kind << ": made only when the board shows it";
        if (face) {
            EXPECT_FALSE(face->recorder.calls.empty()) << "kind " << kind << ": painted";
        }
    }
}

TEST(GameApp, AScreenThatReplacesAnotherStartsAtTheTop) {
    Fixture f;
    f.game.start();
    EXPECT_EQ(f.page.element("ui").scrolledToTop, 0) << "the first screen has nothing to scroll back";
    f.page.click("ui", "levels");
    EXPECT_EQ(f.page.element("ui").scrolledToTop, 1) << "the level select replaces the menu";
    f.page.click("ui", "menu");
    EXPECT_EQ(f.page.element("ui").scrolledToTop, 2) << "and the menu the level select";
}

TEST(GameApp, FacesAreRepaintedOnceTheLetteringFontArrives) {
    Fixture f;
    f.game.start();
    f.showTheBoard();
    ASSERT_EQ(f.page.fontRequests.size(), 1u);
    EXPECT_EQ(f.page.fontRequests[0].first, "700 24px Fredoka");
    f.clock.runFrame();
    // The kind of a tile on the board, because faces are made only for kinds the board shows;
    // another index could hold no face.
    const auto shownKind = static_cast<std::size_t>(f.game.view().state().b->tiles()[0].kind);
    auto& face = dynamic_cast<platform::fake::RecordingImage&>(*f.game.art().art().faces[shownKind]);
    // A call no painting makes. It tells a face that was cleared and painted anew from one that
    // was left alone or merely painted over.
    face.recorder.calls.push_back("marker");
    const std::size_t screenCalls = f.page.canvasNamed("game").recorder.calls.size();

    // Plays the part of the page reporting that the font has loaded.
    f.page.fontRequests[0].second();
    EXPECT_TRUE(face.recorder.calls.empty()) << "cleared, to be painted when next drawn";
    // Copied between the font's arrival and the next frame. At that moment the key is empty, which
    // makes the frame draw the layer again and fill the key in.
    const std::string layerKey = f.game.view().layerKey();
    f.clock.runFrame();
    ASSERT_FALSE(face.recorder.calls.empty()) << "painted again";
    EXPECT_NE(face.recorder.calls.back(), "marker");
    EXPECT_GT(f.page.canvasNamed("game").recorder.calls.size(), screenCalls);
    EXPECT_FALSE(f.game.view().layerKey().empty()) << "the layer was drawn again";
    EXPECT_TRUE(layerKey.empty());
}

TEST(GameApp, ResizeLaysTheBoardOutAgain) {
    Fixture f;
    f.game.start();
    EXPECT_EQ(f.game.view().state().tw, 45);
    f.page.resizeTo(1280, 720);
    EXPECT_EQ(f.game.view().state().tw, 48);
    EXPECT_EQ(f.game.view().state().ox, 454);
}

TEST(GameApp, FrameTimeIsCappedAtATenthOfASecond) {
    Fixture f;
    f.game.start();
    // A whole minute passes before the first frame, yet the view's time moves on by 0.1 s only.
    f.clock.advance(60000);
    f.clock.runFrame();
    EXPECT_DOUBLE_EQ(f.game.view().state().time, 0.1);
}

TEST(GameApp, SplashFadesThenGoes) {
    struct Case {
        const char* query;
        const char* storedFlag;
        bool debug;
        double fadeMs;
        double goneMs;
    };
    // For the query, the presence of "debug" decides, so "debug=0" turns it on too; for the stored
    // flag the value decides, so "0" leaves it off. With debug on, the splash fades at once and is
    // gone after 50 ms.
    const Case cases[] = {
        {"", nullptr, false, 1300, 1800}, {"?debug", nullptr, true, 0, 50}, {"?x=1&debug=0", nullptr, true, 0, 50},
        {"", "1", true, 0, 50},           {"", "0", false, 1300, 1800},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.page.query = c.query;
        if (c.storedFlag) f.store.items[app::DEBUG_KEY] = c.storedFlag;
        f.game.start();
        EXPECT_EQ(f.game.debug(), c.debug) << c.query;
        // Checks the last millisecond before the fade. With a fade at 0 there is no such moment,
        // and the step would be negative.
        if (c.fadeMs > 0) {
            f.clock.advance(c.fadeMs - 1);
            EXPECT_FALSE(f.page.hasClass("splash", "out")) << c.query;
        }
        f.clock.advance(c.fadeMs > 0 ? 1 : 0);
        EXPECT_TRUE(f.page.hasClass("splash", "out")) << c.query;
        // Stops 1 ms short of the removal: 1800 - 1300 - 1 = 499 ms after the fade, with the last
        // millisecond added below.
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
    EXPECT_EQ(f.clock.pendingTimers(), 1u) << "only the daily-gift check; no splash timers";
}

TEST(GameApp, AWindowWithoutPixelsKeepsTheLastLayout) {
    struct Case {
        double width;
        double height;
        double ratio;
    };
    // A size counts as empty by its rounded canvas pixels, not only when it is 0: a width of 0.4
    // at ratio 1 gives 0, and a height of 0.2 at ratio 2 gives 0.4, which is 0 again.
    for (const Case c : {Case{0, 800, 1}, {400, 0, 1}, {0, 0, 2}, {0.4, 800, 1}, {400, 0.2, 2}}) {
        Fixture f;
        f.game.start();
        // Spends the frame asked for at the start, so that the layout being kept is one that has
        // been through a frame.
        f.clock.runFrame();
        const int tileWidth = f.game.view().state().tw;
        f.page.ratio = c.ratio;
        f.page.resizeTo(c.width, c.height);
        EXPECT_NO_THROW(f.clock.runFrame()) << c.width << "x" << c.height;
        EXPECT_EQ(f.game.width(), 400);
        EXPECT_EQ(f.game.view().state().tw, tileWidth);
        EXPECT_EQ(f.page.canvasNamed("game").width(), 400);

        f.page.resizeTo(1280, 720);
        EXPECT_EQ(f.clock.pendingFrames(), 1u) << "the resize wakes the loop";
        EXPECT_NO_THROW(f.clock.runFrame());
        EXPECT_EQ(f.page.canvasNamed("game").height(), static_cast<int>(720 * c.ratio));
    }
}

TEST(GameApp, APageStartedWithoutPixelsDrawsOnceTheWindowHasSome) {
    Fixture f;
    f.page.window = {0, 0};
    f.game.start();
    f.showTheBoard();
    EXPECT_NO_THROW(f.clock.runFrame());
    f.page.resizeTo(400, 800);
    f.clock.runFrame();
    EXPECT_EQ(f.page.canvasNamed("game").recorder.named("drawImage").size(), 1u);
}

TEST(GameApp, TheFrameLoopOutlivesAFrameThatFails) {
    Fixture f;
    f.game.start();
    f.showTheBoard();
    f.clock.runFrame();
    // The picture each frame copies loses its pixels behind the game's back.
    const std::string copy = f.page.canvasNamed("game").recorder.named("drawImage").back();
    // The recorded call names the image by its label. The space after the label keeps one label
    // from matching another that merely begins with it.
    for (platform::fake::RecordingImage* image : f.page.createdImages)
        if (copy.starts_with("drawImage " + image->label + " ")) image->resize(0, 0);
    f.game.view().select(&f.game.view().state().b->tiles()[0]);  // a change for the frame to draw
    f.page.keyDown("x");
    // The exception leaves through runFrame(), so the loop does not reach its normal end. The key
    // pressed next shows that it can still ask for a frame.
    EXPECT_THROW(f.clock.runFrame(), std::invalid_argument);
    f.page.keyDown("x");
    EXPECT_EQ(f.clock.pendingFrames(), 1u) << "the next input wakes the loop again";
}

TEST(GameApp, TheOfflineWorkerIsRegisteredOnlyOverHttpsFromARealHost) {
    struct Case {
        const char* scheme;
        const char* host;
        bool registered;
    };
    for (const Case c : {Case{"https:", "play.pelmora.example", true},
                         {"http:", "127.0.0.1", false},
                         {"tessmoor:", "tessmoor.localhost", false}}) {
        Fixture f;
        f.page.scheme = c.scheme;
        f.page.host = c.host;
        f.game.start();
        EXPECT_EQ(f.page.registeredWorkers,
                  c.registered ? std::vector<std::string>{"./sw.js"} : std::vector<std::string>{})
            << c.scheme << c.host;
    }
}
