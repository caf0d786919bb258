/*
 * Checks that a run with moves is dropped only after the player agrees. The main test crosses a
 * table of presses that would discard the run with a table of answers, comparing the stored run,
 * the live board and the screen before and after. The other tests cover presses that must not ask,
 * a second press while the question is open, and the markup of the dialog. Stored state is read
 * from the fixture's store under app::RUN_KEY, live state through flow().board().
 */
#include <gtest/gtest.h>

#include <functional>

#include "game_fixture.hpp"
#include "run_storage.hpp"
#include "screen_markup.hpp"

using namespace tessmoor;
using tessmoor::testing::GameFixture;

namespace {

// A run with a move in it, stored, and the main menu offering to continue it.
void storedRunAtTheMenu(GameFixture& f) {
    // The match has to come before leaving, since it is the move that makes the run worth asking
    // about. The main test reads the stored run with at(), which throws if this path left none.
    f.page.click("ui", "play", "2");
    f.matchAPair();
    f.page.click("hud", "pause");
    f.page.click("ui", "menu");
}

// Ends on the pause screen, because that is where the Restart button is pressed.
void pausedWithAMove(GameFixture& f) {
    f.page.click("ui", "play", "2");
    f.matchAPair();
    f.page.click("hud", "pause");
}

// Every move undone: the board shows none, the stored run still holds one.
void pausedWithEveryMoveUndone(GameFixture& f) {
    pausedWithAMove(f);
    // The pause screen is closed to get at the undo button in the hud, then opened again for
    // Restart.
    f.page.click("ui", "close");
    f.page.click("hud", "undo");
    f.page.click("hud", "pause");
}

// The test records the run and the board between the two calls, so arrange must finish the setup
// and press must do nothing but lead to the question.
struct Discard {
    const char* name;
    void (*arrange)(GameFixture&);
    std::function<void(GameFixture&)> press;
};

const Discard DISCARDS[] = {
    {"the level beside Continue", storedRunAtTheMenu, [](GameFixture& f) { f.page.click("ui", "play", "2"); }},
    {"another level from the level select", storedRunAtTheMenu,
     [](GameFixture& f) {
         // Opening the level select does not ask yet; picking a level there does. The screen
         // behind the question is then the level select, not the menu.
         f.page.click("ui", "levels");
         f.page.click("ui", "play", "0");
     }},
    {"the daily puzzle beside Continue", storedRunAtTheMenu, [](GameFixture& f) { f.page.click("ui", "daily"); }},
    {"Restart board with a move", pausedWithAMove, [](GameFixture& f) { f.page.click("ui", "restart"); }},
    {"Restart board with every move undone", pausedWithEveryMoveUndone,
     [](GameFixture& f) { f.page.click("ui", "restart"); }},
};

// leaves selects which half of the checks applies: true expects a new board, false expects
// everything as it was.
struct Answer {
    const char* name;
    void (*give)(GameFixture&);
    bool leaves;
};

// Escape counts as keeping the board. With 5 ways to discard, the 3 answers make 15 combinations,
// each on its own fixture.
const Answer ANSWERS[] = {
    {"Keep this board", [](GameFixture& f) { f.page.click("question", "keep"); }, false},
    {"Escape", [](GameFixture& f) { EXPECT_TRUE(f.page.keyDown("Escape")); }, false},
    {"Leave this board", [](GameFixture& f) { f.page.click("question", "leave"); }, true},
};

}  // namespace

TEST(LeaveQuestion, IsAskedBeforeARunWithMovesIsThrownAway) {
    for (const Discard& d : DISCARDS) {
        for (const Answer& a : ANSWERS) {
            SCOPED_TRACE(std::string(d.name) + ", then " + a.name);
            GameFixture f;
            f.start();
            d.arrange(f);
            const std::string run = f.store.items.at(app::RUN_KEY);
            // May be null when the run is only stored and the menu is showing; the keep branch
            // then expects it to stay null.
            const Board* boardBefore = f.flow().board();
            // Comparing pointers would miss a change made to the same board in place, so its
            // contents are kept as well.
            std::optional<RunSnapshot> snapshotBefore;
            if (boardBefore) snapshotBefore = boardBefore->snapshot();

            d.press(f);
            ASSERT_TRUE(f.page.holdsPage(app::QUESTION_ID));
            EXPECT_FALSE(f.page.hasClass(app::QUESTION_ID, "hidden"));
            EXPECT_EQ(f.page.element(app::QUESTION_ID).text, app::leaveQuestion());
            EXPECT_TRUE(f.page.element("ui").inert) << "the screen that asked is out of reach";
            EXPECT_EQ(f.store.items.at(app::RUN_KEY), run) << "nothing is lost while it asks";
            // Taken while the question is open, so it names the screen underneath, which keeping
            // must leave alone.
            const std::string screenBehind = f.screen();

            a.give(f);
            EXPECT_FALSE(f.page.dialogOpen());
            EXPECT_TRUE(f.page.hasClass(app::QUESTION_ID, "hidden"));
            EXPECT_EQ(f.page.element(app::QUESTION_ID).text, "");
            if (a.leaves) {
                ASSERT_NE(f.flow().board(), nullptr);
                EXPECT_TRUE(f.board().hist().empty()) << "a new board";
                // The new board has no move yet, so there is no run to store and the old entry
                // must be gone.
                EXPECT_FALSE(f.store.items.contains(app::RUN_KEY));
                EXPECT_FALSE(f.page.element("ui").inert);
            } else {
                EXPECT_EQ(f.store.items.at(app::RUN_KEY), run);
                EXPECT_EQ(f.flow().board(), boardBefore);
                if (snapshotBefore) {
                    EXPECT_EQ(f.board().snapshot(), *snapshotBefore);
                }
                EXPECT_EQ(f.screen(), screenBehind) << "the screen that asked stays as it was";
                EXPECT_FALSE(f.page.element("ui").inert);
            }
        }
    }
}

TEST(LeaveQuestion, IsNotAskedWhenNoRunWithMovesIsAtStake) {
    // The board's level tells that the press went straight through: 4 for the argument "4", and -1
    // where no numbered level is played.
    const struct {
        const char* name;
        std::function<void(GameFixture&)> press;
        int level;  // of the board it starts, -1 for the daily puzzle
    } cases[] = {
        {"a level from a fresh menu", [](GameFixture& f) { f.page.click("ui", "play", "4"); }, 4},
        {"the daily puzzle from a fresh menu", [](GameFixture& f) { f.page.click("ui", "daily"); }, -1},
        {"Restart board before any move",
         [](GameFixture& f) {
             f.page.click("ui", "play", "4");
             f.page.click("hud", "pause");
             f.page.click("ui", "restart");
         },
         4},
        {"Play again after a clear",
         [](GameFixture& f) {
             f.page.click("ui", "play", "0");
             f.winBoard();
             // The clock is moved on so that "restart" is pressed on the results screen. The board
             // is cleared by then, so there are no moves left to lose.
             f.clock.advance(900);
             f.page.click("ui", "restart");
         },
         0},
        {"Continue",
         [](GameFixture& f) {
             // Continue takes up the stored run instead of replacing it, so level 2 comes back
             // without a question.
             storedRunAtTheMenu(f);
             f.page.click("ui", "resume-saved");
         },
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture f;
        f.start();
        c.press(f);
        EXPECT_FALSE(f.page.dialogOpen());
        ASSERT_NE(f.flow().board(), nullptr);
        EXPECT_EQ(f.board().level, c.level);
    }
}

TEST(LeaveQuestion, IsAskedOnceAndLeavingDoesWhatFirstAsked) {
    GameFixture f;
    f.start();
    storedRunAtTheMenu(f);
    f.page.click("ui", "play", "0");
    // A second press while the question is open must neither stack another dialog nor replace the
    // pending action. Level 0 after leaving proves the first press won, since the daily puzzle
    // would give -1.
    f.page.click("ui", "daily");
    EXPECT_EQ(f.page.dialogs.size(), 1u);
    f.page.click("question", "leave");
    ASSERT_NE(f.flow().board(), nullptr);
    EXPECT_EQ(f.board().level, 0);
    f.page.click("question", "leave");
    EXPECT_EQ(f.board().level, 0) << "an answer without a question does nothing";
}

TEST(LeaveQuestion, IsADialogNamedByItsQuestionWithAClearChoice) {
    const std::string html = app::leaveQuestion();
    for (const char* part :
         {R"(role="dialog")", R"(aria-modal="true")", R"(aria-labelledby="question-title")",
          R"(<h2 id="question-title">Leave this board?</h2>)", R"(aria-describedby="question-text")",
          R"(id="question-text">Your moves on it will be lost.)", R"(data-act="keep">Keep this board</button>)",
          R"(data-act="leave">Leave this board</button>)"})
        EXPECT_NE(html.find(part), std::string::npos) << part;
    // The loop above has to find both buttons first: a missing "leave" would give npos, the
    // largest value, and pass this comparison.
    EXPECT_LT(html.find("data-act=\"keep\""), html.find("data-act=\"leave\"")) << "keeping comes first";
}
