// The frame loop draws only when something changed and sleeps while nothing
// animates, and the board's clock stays exact while it sleeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game_fixture.hpp"
#include "screen_markup.hpp"

using namespace tessmoor;
using tessmoor::testing::GameFixture;

namespace {

constexpr double FRAME_MS = 1000.0 / 60;

// Starts the game and runs it for 100 ms, so that a test begins with the start-up frames already
// spent and the loop asleep at the main menu.
struct LoopFixture : GameFixture {
    // Counts the display steps for which the loop had asked for a frame. Tests set it back to 0
    // once their own preparation is done.
    int frames = 0;

    LoopFixture() {
        start();
        runFor(100);
    }

    std::vector<std::string>& screenCalls() { return page.canvasNamed("game").recorder.calls; }

    // Lets the page run for a while as a browser runs it: the display asks
    // for a frame every 1/60 s, and timers fire when they fall due.
    void runFor(double ms) {
        // The stretch is rounded to whole display steps, with at least one: 100 ms gives 6 steps,
        // and a single FRAME_MS gives 1.
        for (long step = std::max(1L, std::lround(ms / FRAME_MS)); step > 0; --step) {
            clock.advance(FRAME_MS);
            // Looked up before runFrame(), which uses up the request; afterwards a pending frame
            // would belong to the next step.
            if (clock.pendingFrames() > 0) ++frames;
            clock.runFrame();
        }
    }

    // The drawing calls made during a stretch, apart from the frames' scale.
    std::vector<std::string> drawnDuring(double ms) {
        // The reference leads to the recorder's own list, so it is emptied first to keep earlier
        // drawing out, and the result is returned as a copy that later frames leave alone.
        screenCalls().clear();
        runFor(ms);
        std::vector<std::string> drawn;
        // A frame that wakes and finds nothing to draw may still set its scale. Left in, that call
        // would make it look like a drawing frame.
        std::copy_if(screenCalls().begin(), screenCalls().end(), std::back_inserter(drawn),
                     [](const std::string& call) { return !call.starts_with("setTransform "); });
        return drawn;
    }

    // A blocked tile that a press reaches: nothing lies on it, both its sides are held.
    const Tile& blockedOnTop() {
        view::BoardView& view = game->view();
        const std::vector<const Tile*> tiles = view.order();
        // The hit test is made at the tile's own press point, so a blocked tile covered there is
        // passed over. The result is dereferenced unchecked: the board in play must hold such a
        // tile.
        return **std::find_if(tiles.begin(), tiles.end(), [&](const Tile* t) {
            const view::Point p = game->tilePoint(*t);
            return !board().free(*t) && view.hit(p.x, p.y) == t;
        });
    }

    void playFirstLevel() {
        page.click("ui", "play", "0");
        runFor(100);
    }
};

}  // namespace

TEST(FrameLoop, SleepsAtTheMainMenu) {
    LoopFixture f;
    f.frames = 0;
    EXPECT_TRUE(f.drawnDuring(10 * 60 * 1000).empty());
    EXPECT_EQ(f.frames, 0) << "no frame at all while nothing changes";
    EXPECT_EQ(f.clock.pendingTimers(), 0u);
}

TEST(FrameLoop, InputsResizesAndHidingWakeIt) {
    struct Wake {
        const char* what;
        std::function<void(LoopFixture&)> event;
        bool draws;
    };
    // Waking and drawing are separate here: every event must leave one frame pending, and that
    // frame must put the loop back to sleep, but it draws only where the visible picture changed.
    const Wake wakes[] = {
        {"a key", [](LoopFixture& f) { f.page.keyDown("x"); }, false},
        // The main menu hides the board: the first screen over it shows it.
        {"a press on the menu", [](LoopFixture& f) { f.page.click("ui", "how"); }, true},
        {"a resize to the same size", [](LoopFixture& f) { f.page.resizeTo(400, 800); }, false},
        {"a resize behind the main menu", [](LoopFixture& f) { f.page.resizeTo(500, 700); }, false},
        {"a resize",
         [](LoopFixture& f) {
             // The new screen's own frame has to be spent before the resize, or the drawing seen
             // afterwards could come from the click.
             f.page.click("ui", "how");
             f.runFor(FRAME_MS);
             f.page.resizeTo(500, 700);
         },
         true},
        {"the page hidden", [](LoopFixture& f) { f.page.hide(); }, false},
        {"a new theme",
         [](LoopFixture& f) {
             // Seven levels at three stars make 21, enough to open the theme; a press on a locked
             // theme would change nothing.
             for (int level = 0; level < 7; ++level) f.game->save().stars[level] = 3;
             f.page.click("ui", "theme", "jade");
         },
         true},
        {"a level started", [](LoopFixture& f) { f.page.click("ui", "play", "0"); }, true},
    };
    for (const Wake& w : wakes) {
        LoopFixture f;
        w.event(f);
        EXPECT_EQ(f.clock.pendingFrames(), 1u) << w.what;
        EXPECT_EQ(!f.drawnDuring(FRAME_MS).empty(), w.draws) << w.what;
        EXPECT_EQ(f.clock.pendingFrames(), 0u) << w.what << ": asleep again";
    }
}

TEST(FrameLoop, AnUntouchedLevelSleeps) {
    LoopFixture f;
    f.playFirstLevel();
    f.frames = 0;
    EXPECT_TRUE(f.drawnDuring(60 * 1000).empty());
    EXPECT_EQ(f.frames, 0) << "the clock starts with the first move";
    EXPECT_EQ(f.page.element("time").text, "0:00");
}

TEST(FrameLoop, AnimationsDrawEveryFrameThenStop) {
    struct Animation {
        const char* what;
        std::function<void(LoopFixture&)> start;
        double seconds;
    };
    const Animation animations[] = {
        {"a hint", [](LoopFixture& f) { f.page.keyDown("h"); }, view::HINT_SECONDS},
        {"a shake", [](LoopFixture& f) { f.press(f.blockedOnTop()); }, 0.3},
        {"a matched pair", [](LoopFixture& f) { f.matchAPair(); }, 0.45},
    };
    for (const Animation& a : animations) {
        LoopFixture f;
        f.playFirstLevel();
        f.frames = 0;
        a.start(f);
        int drawingFrames = 0;
        // Runs until the animation stops asking for frames, so the number of frames measures its
        // length: 0.3 s is 18 steps, with 3 steps of slack either way.
        while (f.clock.pendingFrames() > 0) {
            f.screenCalls().clear();
            f.runFor(FRAME_MS);
            // The scale counts as one call, so a frame that drew has more than one.
            if (f.screenCalls().size() > 1) ++drawingFrames;
        }
        EXPECT_EQ(drawingFrames, f.frames) << a.what << ": every frame drew";
        EXPECT_NEAR(f.frames * FRAME_MS / 1000, a.seconds, 3 * FRAME_MS / 1000) << a.what;
    }
}

TEST(FrameLoop, ASelectionIsDrawnInTheNextFrame) {
    LoopFixture f;
    f.playFirstLevel();
    const std::optional<TilePair> pair = f.board().hint();
    f.press(*pair->first);
    EXPECT_FALSE(f.drawnDuring(FRAME_MS).empty());
    EXPECT_EQ(f.clock.pendingFrames(), 0u) << "a selection does not animate";
    f.press(*pair->first);
    EXPECT_FALSE(f.drawnDuring(FRAME_MS).empty()) << "and deselecting draws again";
}

// The clock shows every second as text while frames sleep in between, and
// counts the whole time the page was visible, exactly.
TEST(FrameLoop, TheClockStaysExactOverALongIdleStretch) {
    LoopFixture f;
    f.playFirstLevel();
    f.matchAPair();
    const double matchedAt = f.clock.nowMs();
    // Lets the matched pair's animation of 0.45 s run out, so that the long stretch below holds
    // nothing but the clock.
    f.runFor(1000);
    f.frames = 0;
    int clockTexts = 0;
    std::string shown = f.page.element("time").text;
    std::vector<std::string> drawn;
    // 600 * 60 steps of 1/60 s make ten minutes. They are taken singly because the text must be
    // compared after each step to count its changes.
    for (int frame = 0; frame < 600 * 60; ++frame) {
        const std::vector<std::string> calls = f.drawnDuring(FRAME_MS);
        drawn.insert(drawn.end(), calls.begin(), calls.end());
        if (f.page.element("time").text != shown) ++clockTexts, shown = f.page.element("time").text;
    }
    // The message is evaluated only when the check fails, and then the list has a first entry to
    // show.
    EXPECT_TRUE(drawn.empty()) << drawn.front();
    EXPECT_NEAR(clockTexts, 600, 1) << "the clock's text changes once a second";
    EXPECT_LE(f.frames, 601) << "about one frame a second";
    // Between its sparse frames the board's time lags behind the clock. The key wakes the loop,
    // and the frame it asks for brings the time up to date before the exact comparison.
    f.page.keyDown("x");
    f.runFor(FRAME_MS);
    EXPECT_NEAR(f.board().time(), (f.clock.nowMs() - matchedAt) / 1000, 1e-6);
    EXPECT_EQ(f.page.element("time").text, app::formatClock(f.board().time()));
}

TEST(FrameLoop, AHiddenPageAddsATenthOfASecondOnly) {
    LoopFixture f;
    f.playFirstLevel();
    f.matchAPair();
    const double matchedAt = f.clock.nowMs();
    f.runFor(1500);
    f.page.hide();
    EXPECT_NEAR(f.board().time(), (f.clock.nowMs() - matchedAt) / 1000, 1e-6) << "counted until it was hidden";
    const double hidden = f.board().time();
    f.clock.advance(5 * 60 * 1000);  // no display frames while hidden
    f.clock.runFrame();
    // The five minutes arrive as a single frame, and one frame adds 0.1 s at most.
    EXPECT_NEAR(f.board().time(), hidden + 0.1, 1e-9);
}

TEST(FrameLoop, PauseStopsTheClockTimer) {
    LoopFixture f;
    f.playFirstLevel();
    f.matchAPair();
    f.runFor(1000);
    f.page.click("hud", "pause");
    // Lets the frames caused by the pause itself pass before the time is read and the counter
    // cleared.
    f.runFor(100);
    const double paused = f.board().time();
    f.frames = 0;
    f.runFor(30 * 1000);
    EXPECT_EQ(f.frames, 0);
    EXPECT_EQ(f.board().time(), paused);
    f.page.click("ui", "close");
    f.runFor(2000);
    EXPECT_NEAR(f.board().time(), paused + 2, 2 * FRAME_MS / 1000);
}
