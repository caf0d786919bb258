/*
 * Plays the whole game through its page: clicks, keys and pointer presses go in, and the tests
 * read the board, the saved progress, the store, the HUD, the screens and the toasts. Most boards
 * are played by autoplay or by the pair the board itself offers. The helpers below change a board
 * directly to reach positions that play would seldom give. Such a change goes past the flow, so a
 * test that needs the flow to notice calls after() itself. Delayed effects, such as the results
 * 900 ms after a win, happen when the test advances the clock.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "../engine/fixtures.hpp"
#include "game_fixture.hpp"
#include "levels.hpp"
#include "run_storage.hpp"

using namespace tessmoor;
using tessmoor::testing::arrange;
using tessmoor::testing::GameFixture;

namespace {

// Leaves one pair of a kind on the board, the upper tile lying on the lower
// one: the lower tile can never be taken first, so no deal clears it.
void leaveOneStackedPair(Board& board) {
    // A tile covers two units each way, so two tiles overlap when both offsets are below 2: x = 4
    // and x = 5 overlap, while x = 4 and x = 6 merely touch.
    auto lies = [](const Tile& upper, const Tile& lower) {
        return upper.z == lower.z + 1 && std::abs(upper.x - lower.x) < 2 && std::abs(upper.y - lower.y) < 2;
    };
    bool found = false;
    arrange(board, [&](RunSnapshot& run) {
        for (const Tile& upper : run.tiles)
            for (Tile& lower : run.tiles)
                if (!found && lies(upper, lower)) {
                    // The loops run on to the end; this flag keeps a second overlapping pair from
                    // rewriting the first arrangement.
                    found = true;
                    lower.kind = upper.kind;
                    // Both references point into run.tiles, so comparing addresses singles out the
                    // two tiles that stay.
                    for (Tile& t : run.tiles) t.gone = &t != &upper && &t != &lower;
                    // The history would otherwise tell of moves that do not match the tiles now
                    // marked as gone.
                    run.hist.clear();
                }
    });
    // FAIL() returns from this helper only, and the calling test goes on.
    if (!found) FAIL() << "no tile lies on another";
}

// Leaves two stacks of two tiles far apart, each top the kind of the other
// stack's bottom: no pair is free, and a shuffle can part them.
void leaveTwoCrossedStacks(Board& board) {
    auto lies = [](const Tile& upper, const Tile& lower) {
        return upper.z == lower.z + 1 && std::abs(upper.x - lower.x) < 2 && std::abs(upper.y - lower.y) < 2;
    };
    // Far enough that neither stack holds or covers the other: a full tile's width between them,
    // or no row in common.
    auto apart = [](const Tile& a, const Tile& b) { return std::abs(a.x - b.x) >= 4 || std::abs(a.y - b.y) >= 2; };
    // Kept as ids, because the arrangement below edits the tiles of a snapshot, where a pointer to
    // a board's tile would match nothing.
    std::vector<std::pair<int, int>> stacks;
    for (const Tile& upper : board.tiles())
        for (const Tile& lower : board.tiles())
            if (lies(upper, lower)) stacks.emplace_back(upper.id, lower.id);
    // All four combinations of tiles must be apart. This also rules out pairing a stack with
    // itself, whose offsets are 0.
    for (const auto& [upper1, lower1] : stacks)
        for (const auto& [upper2, lower2] : stacks) {
            const Tile& u1 = board.tile(upper1);
            const Tile& l1 = board.tile(lower1);
            if (!apart(u1, board.tile(upper2)) || !apart(u1, board.tile(lower2)) || !apart(l1, board.tile(upper2)) ||
                !apart(l1, board.tile(lower2)))
                continue;
            arrange(board, [&](RunSnapshot& run) {
                for (Tile& t : run.tiles) {
                    t.gone = t.id != upper1 && t.id != lower1 && t.id != upper2 && t.id != lower2;
                    // The first top and the second bottom get kind 0, the first bottom and the
                    // second top kind 1. The two tops differ, and the partner of each lies under
                    // the other, so neither can go.
                    t.kind = t.id == upper1 || t.id == lower2 ? 0 : 1;
                }
                run.hist.clear();
            });
            // One arrangement is enough, and the stacks collected above describe the board as it
            // was before it.
            return;
        }
    FAIL() << "no two stacks lie apart";
}

// Sets the clock of the board in play.
void setTime(Board& board, double seconds) {
    arrange(board, [seconds](RunSnapshot& run) { run.time = seconds; });
}

}  // namespace

TEST(GameFlow, StartsAtTheMenuWithFreshProgress) {
    GameFixture f;
    app::GameApp& game = f.start();
    EXPECT_TRUE(f.page.hasClass("ui", "menu-bg"));
    EXPECT_NE(f.screen().find("Play level 1"), std::string::npos);
    EXPECT_EQ(game.screens().saved, "");
    EXPECT_EQ(game.save().theme, "ivory");
    EXPECT_EQ(f.flow().board(), nullptr);
    EXPECT_TRUE(f.page.hasClass("hud", "hidden"));
}

TEST(GameFlow, PlayingALevelShowsTheHudAndTheFirstTip) {
    GameFixture f;
    f.start();
    f.page.click("ui", "play", "0");
    ASSERT_NE(f.flow().board(), nullptr);
    EXPECT_EQ(f.board().level, 0);
    EXPECT_EQ(f.flow().target(), 119);
    EXPECT_FALSE(f.page.hasClass("hud", "hidden"));
    EXPECT_TRUE(f.page.hasClass("ui", "hidden"));
    EXPECT_EQ(f.page.element("lvl-name").text, "Level 1");
    EXPECT_EQ(f.page.element("layout-name").text, "Little Garden");
    // Stops 1 ms early, then adds the last one, which pins the tip to 700 ms after the level
    // starts.
    f.clock.advance(699);
    EXPECT_EQ(f.toastsText().find("Tap two matching"), std::string::npos);
    f.clock.advance(1);
    EXPECT_NE(f.toastsText().find("Tap two matching free tiles to remove them."), std::string::npos);
}

TEST(GameFlow, StoredRunFollowsMovesButNotShuffles) {
    GameFixture f;
    f.start();
    f.page.click("ui", "play", "3");
    EXPECT_FALSE(f.store.items.contains(app::RUN_KEY)) << "no run before the first move";
    f.matchAPair();
    ASSERT_TRUE(f.store.items.contains(app::RUN_KEY));
    // A copy, since the entry in the store is rewritten by the next match.
    const std::string afterMatch = f.store.items[app::RUN_KEY];
    f.page.click("hud", "shuffle");
    EXPECT_EQ(f.store.items[app::RUN_KEY], afterMatch) << "a shuffle empties the history; the stored run stays";
    f.matchAPair();
    EXPECT_NE(f.store.items[app::RUN_KEY], afterMatch);

    f.page.click("ui", "menu");
    // Searching backwards from position 0 can match only at the start, so this checks the text's
    // beginning and leaves the rest open.
    EXPECT_EQ(f.game->screens().saved.rfind("Level 4 · ", 0), 0u);
    EXPECT_NE(f.screen().find("Continue"), std::string::npos);
}

TEST(GameFlow, ContinueRestoresTheBoardAfterAReload) {
    GameFixture f;
    f.start();
    f.page.click("ui", "play", "2");
    f.matchAPair();
    f.matchAPair();
    f.clock.advance(5000);
    setTime(f.board(), 12.5);
    const RunSnapshot before = f.board().snapshot();
    f.page.hide();

    GameFixture reloaded;
    // The second fixture stands for the reloaded page. The stored items are all it receives, so
    // whatever the board gets back must have come through them.
    reloaded.store.items = f.store.items;
    reloaded.start();
    reloaded.page.click("ui", "resume-saved");
    ASSERT_NE(reloaded.flow().board(), nullptr);
    EXPECT_EQ(reloaded.board().snapshot(), before);
}

TEST(GameFlow, BrokenOrForeignRunsAreNotOffered) {
    // Text that does not parse, a run without tiles, and a daily run dated 2026-03-09 while the
    // fixture's day is 2026-03-10.
    const std::string cases[] = {
        "not json",
        R"({"v":1,"layout":"garden","seed":7919,"tiles":[],"hist":[],"time":0,"shuffles":0,"hints":0,"level":0})",
        R"({"v":1,"layout":"heart","seed":1,"tiles":[],"hist":[],"time":0,"shuffles":0,"hints":0,"level":-1,"daily":"2026-03-09"})",
    };
    for (const std::string& stored : cases) {
        GameFixture f;
        f.store.items[app::RUN_KEY] = stored;
        f.start();
        EXPECT_EQ(f.game->screens().saved, "") << stored;
        // The menu offers no such button here. The action is sent all the same, to show that it
        // starts nothing.
        f.page.click("ui", "resume-saved");
        EXPECT_EQ(f.flow().board(), nullptr) << stored;
        EXPECT_TRUE(f.page.hasClass("ui", "menu-bg")) << stored;
    }
}

TEST(GameFlow, WinningRecordsStarsAndShowsResultsLater) {
    GameFixture f;
    f.start();
    f.page.click("ui", "play", "0");
    f.winBoard();
    EXPECT_TRUE(f.flow().ended());
    EXPECT_EQ(f.game->save().stars.at(0), 3);
    EXPECT_EQ(f.game->save().won, 1);
    // A cleared board leaves no run behind, or the menu would offer to continue it.
    EXPECT_FALSE(f.store.items.contains(app::RUN_KEY));
    EXPECT_TRUE(f.store.items.contains(app::SAVE_KEY));
    f.clock.advance(899);
    EXPECT_FALSE(f.page.hasClass("ui", "pop"));
    f.clock.advance(1);
    EXPECT_TRUE(f.page.hasClass("ui", "pop"));
    EXPECT_NE(f.screen().find("Perfect!"), std::string::npos);
    EXPECT_EQ(f.screen().find("New best time!"), std::string::npos) << "a first clear is no new best";
}

TEST(GameFlow, LeavingBeforeTheResultsSuppressesThem) {
    GameFixture f;
    f.start();
    f.page.click("ui", "play", "0");
    f.winBoard();
    f.page.click("ui", "menu");
    // Passes the moment at which the results would have opened, so a timer left over from the win
    // has had its chance to replace the menu.
    f.clock.advance(1000);
    EXPECT_TRUE(f.page.hasClass("ui", "menu-bg"));
}

TEST(GameFlow, BestTimesOnlyFallAndStarsOnlyRise) {
    GameFixture f;
    f.start();
    f.page.click("ui", "play", "0");
    // The time has to be set before the win, which is when it is recorded.
    setTime(f.board(), 50);
    f.winBoard();
    EXPECT_EQ(f.game->save().best.at(0), 50);

    f.page.click("ui", "restart");
    // Ten times slower than the first win: neither the best time of 50 nor the three stars may be
    // overwritten.
    setTime(f.board(), 500);
    f.winBoard();
    EXPECT_EQ(f.game->save().stars.at(0), 3);
    EXPECT_EQ(f.game->save().best.at(0), 50);

    f.page.click("ui", "restart");
    // Best times are kept in whole seconds, so 40.4 is stored as 40.
    setTime(f.board(), 40.4);
    f.winBoard();
    EXPECT_EQ(f.game->save().best.at(0), 40);
    f.clock.advance(900);
    EXPECT_NE(f.screen().find("New best time!"), std::string::npos);
}

TEST(GameFlow, RestartsDealNewBoardsAndTheLevelSelectTheStandardOne) {
    GameFixture f;
    f.start();
    f.page.click("ui", "play", "4");
    // Held as copies, because every restart deals another board and the comparison needs the old
    // tiles.
    const std::vector<Tile> standard = f.board().tiles();
    f.page.click("ui", "restart");
    const std::vector<Tile> first = f.board().tiles();
    f.page.click("ui", "restart");
    EXPECT_NE(first, standard);
    EXPECT_NE(f.board().tiles(), first);
    // The seed depends on the number of restarts, here the second, so a restarted deal can be
    // repeated. Choosing the level again goes back to the standard deal.
    EXPECT_EQ(f.board().seed, restartSeed(levelDef(4).seed, 2));
    f.page.click("ui", "play", "4");
    EXPECT_EQ(f.board().tiles(), standard);
}

TEST(GameFlow, DailyStreakCountsConsecutiveDays) {
    GameFixture f;
    f.start();
    struct Step {
        const char* day;
        long long streak;
        long long wins;
    };
    // A second win on the same day changes nothing. The 11th follows the 10th and makes the streak
    // 2; the 13th leaves out a day, so the streak starts again at 1 while the wins go on to 3.
    const Step steps[] = {
        {"2026-03-10", 1, 1},
        {"2026-03-10", 1, 1},
        {"2026-03-11", 2, 2},
        {"2026-03-13", 1, 3},
    };
    for (const Step& s : steps) {
        f.clock.today = s.day;
        f.page.click("ui", "daily");
        EXPECT_EQ(*f.board().daily, s.day);
        f.winBoard();
        EXPECT_EQ(f.game->save().daily.streak, s.streak) << s.day;
        EXPECT_EQ(f.game->save().daily.wins, s.wins) << s.day;
        EXPECT_EQ(f.game->save().daily.last, s.day);
        // The best times hold a single day: a win on a new day drops the entry of the day before
        // it.
        EXPECT_EQ(f.game->save().daily.best.size(), 1u);
    }
}

TEST(GameFlow, DailyClearedAfterMidnightIsRecordedUnderItsOwnDay) {
    GameFixture f;
    f.start();
    f.clock.today = "2026-03-10";
    f.page.click("ui", "daily");
    // The date changes while the board is open. The win must go by the date the board was dealt
    // for, not by the clock.
    f.clock.today = "2026-03-11";
    f.winBoard();
    EXPECT_EQ(f.game->save().daily.last, "2026-03-10");
    EXPECT_TRUE(f.game->save().daily.best.contains("2026-03-10"));
}

TEST(GameFlow, ANewThemeIsNamedWhenItsStarsAreReached) {
    GameFixture f;
    for (int level = 0; level < 6; ++level) f.store.items[app::SAVE_KEY] = "";
    f.start();
    // Six levels at three stars make 18, so the win on the seventh level is what reaches the
    // theme's stars.
    for (int level = 0; level < 6; ++level) f.game->save().stars[level] = 3;
    f.page.click("ui", "play", "6");
    f.winBoard();
    f.clock.advance(900);
    EXPECT_NE(f.screen().find("New theme open: Jade"), std::string::npos);
}

TEST(GameFlow, AShuffleSaysWhetherTheBoardCanStillBeCleared) {
    GameFixture f;
    f.start();
    f.page.click("ui", "play", "5");  // the Pyramid
    // Gives the history an entry, without which the check that the shuffle emptied it would prove
    // nothing.
    f.matchAPair();
    f.page.click("hud", "shuffle");
    EXPECT_NE(f.toastsText().find("Shuffled. This board can still be cleared."), std::string::npos);
    EXPECT_EQ(f.board().shuffles(), 1);
    EXPECT_TRUE(f.board().hist().empty());
}

TEST(GameFlow, AShuffleThatCannotHelpLeavesTheBoardAsItWas) {
    GameFixture f;
    f.start();
    f.page.click("ui", "play", "5");
    leaveOneStackedPair(f.board());
    const RunSnapshot before = f.board().snapshot();
    // Taken after the arrangement, when the stacked pair is all that is left on the board.
    const Tile* selected = f.board().alive().back();
    f.game->view().select(selected);

    f.page.click("hud", "shuffle");
    EXPECT_EQ(f.board().snapshot(), before);
    EXPECT_EQ(f.game->view().state().selected, selected) << "the selection stays";
    EXPECT_EQ(f.page.childCount("toasts"), 1) << "one toast, nothing about pairs left";
    EXPECT_NE(f.toastsText().find("No shuffle can clear this board. Use Undo or Restart."), std::string::npos);
}

// With no pair left, the game points at Shuffle only when a shuffle can
// help; otherwise no advice sends the player there.
TEST(GameFlow, NoPairLeftPointsAtShuffleOnlyWhenAShuffleCanHelp) {
    struct Case {
        const char* name;
        void (*arrange)(Board&);
        bool pulses;
        const char* afterMove;  // the toast after the move that left no pair, "" for none
        const char* hint;       // the toast a press on Hint shows
    };
    const Case cases[] = {
        {"two crossed stacks", leaveTwoCrossedStacks, true, "No pairs left. Tap Shuffle to mix the tiles.",
         "No pairs left. Tap Shuffle."},
        {"one stacked pair", leaveOneStackedPair, false, "", "No shuffle can clear this board. Use Undo or Restart."},
    };
    for (const Case& c : cases) {
        GameFixture f;
        f.start();
        f.page.click("ui", "play", "5");
        c.arrange(f.board());
        // Stops the test if the arrangement was not made, because a failure inside the helper does
        // not end it.
        ASSERT_EQ(f.board().movesLeft(), 0) << c.name;
        // The tiles were changed without a press, so the flow has to be told to look at the board
        // as it does after a move.
        f.flow().after();
        EXPECT_EQ(f.page.hasClass("shuffle-btn", "pulse"), c.pulses) << c.name;
        if (*c.afterMove) {
            EXPECT_NE(f.toastsText().find(c.afterMove), std::string::npos) << c.name;
        } else {
            EXPECT_EQ(f.page.childCount("toasts"), 0) << c.name;
        }

        // By now the earlier toast has faded and been removed, so the text found next comes from
        // the hint.
        f.clock.advance(2500);
        f.page.click("hud", "hint");
        EXPECT_NE(f.toastsText().find(c.hint), std::string::npos) << c.name;
        f.page.click("hud", "shuffle");
        EXPECT_EQ(f.page.hasClass("shuffle-btn", "pulse"), false) << c.name << ": after the shuffle";
    }
}

TEST(GameFlow, AWonBoardTakesNoMoreMoves) {
    struct Case {
        const char* name;
        std::function<void(GameFixture&)> press;
    };
    const Case cases[] = {
        {"Undo", [](GameFixture& f) { f.page.click("hud", "undo"); }},
        {"Ctrl+Z", [](GameFixture& f) { f.page.keyDown("z", true); }},
        {"Hint", [](GameFixture& f) { f.page.click("hud", "hint"); }},
        {"H", [](GameFixture& f) { f.page.keyDown("h"); }},
        {"Shuffle", [](GameFixture& f) { f.page.click("hud", "shuffle"); }},
    };
    for (const Case& c : cases) {
        GameFixture f;
        f.start();
        f.page.click("ui", "play", "0");
        f.winBoard();
        // Taken after the win and before the results open, the gap in which the HUD and the keys
        // could still reach the board.
        const RunSnapshot won = f.board().snapshot();
        c.press(f);
        EXPECT_EQ(f.board().snapshot(), won) << c.name;
        EXPECT_EQ(f.page.childCount("toasts"), 0) << c.name;
        f.clock.advance(900);
        EXPECT_TRUE(f.page.hasClass("ui", "pop")) << c.name << ": the results follow";
    }
}

TEST(GameFlow, PressesSelectMatchAndShake) {
    GameFixture f;
    f.start();
    f.page.click("ui", "play", "5");  // the Pyramid
    view::BoardView& view = f.game->view();
    // Dereferenced unchecked: the Pyramid has blocked tiles.
    const Tile& blocked = *std::find_if(f.board().tiles().begin(), f.board().tiles().end(),
                                        [&](const Tile& t) { return !f.board().free(t); });
    f.press(blocked);
    // The press is answered by marking the tile as refused, and the selection stays empty.
    EXPECT_EQ(view.state().nope, &blocked);
    EXPECT_EQ(view.state().selected, nullptr);

    const std::optional<TilePair> pair = f.board().hint();
    f.press(*pair->first);
    EXPECT_EQ(view.state().selected, pair->first);
    f.press(*pair->first);
    EXPECT_EQ(view.state().selected, nullptr) << "pressing the selected tile again deselects it";
    // Selects the tile once more, so that the press on the table has something to clear.
    f.press(*pair->first);
    f.page.pointerDown("game", 2, 2);
    EXPECT_EQ(view.state().selected, nullptr) << "a press on the table clears the selection";

    f.matchAPair();
    EXPECT_EQ(f.board().hist().size(), 1u);
    EXPECT_EQ(f.game->save().matches, 1);
    // One for each tile of the matched pair, which the view still shows after the board has let
    // them go.
    EXPECT_EQ(view.state().ghosts.size(), 2u);
}

// A mouse over a free tile shows a hand; over a blocked tile, or off every
// tile, the page's arrow. The page hears of a change only, and a moving
// mouse asks for no frame.
TEST(GameFlow, TheMouseShowsAHandOverAFreeTileOnly) {
    GameFixture f;
    // The fixture's list of elements has no "game", and the hand is a class on that element.
    f.page.elements["game"] = {};
    f.start();
    f.page.click("ui", "play", "5");  // the Pyramid
    // Spends the frame the new level asked for, so that a frame pending at the end could come only
    // from the mouse.
    f.clock.runFrame();
    ASSERT_EQ(f.clock.pendingFrames(), 0u);
    std::vector<const Tile*> free;
    const Tile* blocked = nullptr;
    for (const Tile& t : f.board().tiles()) {
        if (f.board().free(t))
            free.push_back(&t);
        else
            blocked = &t;
    }
    ASSERT_GE(free.size(), 2u);
    ASSERT_NE(blocked, nullptr);
    const auto moveOver = [&f](const Tile& tile) {
        const view::Point p = f.game->tilePoint(tile);
        f.page.mouseMove("game", p.x, p.y);
    };

    moveOver(*free[0]);
    EXPECT_TRUE(f.page.hasClass("game", "pick")) << "a free tile";
    moveOver(*blocked);
    EXPECT_FALSE(f.page.hasClass("game", "pick")) << "a blocked tile";
    moveOver(*free[0]);
    f.page.mouseMove("game", 1, 1);
    EXPECT_FALSE(f.page.hasClass("game", "pick")) << "off every tile";
    moveOver(*free[0]);
    // Wipes the class behind the game's back. Had the move to a second free tile written it again,
    // it would be back for the check below.
    f.page.element("game").classes.clear();
    moveOver(*free[1]);
    EXPECT_FALSE(f.page.hasClass("game", "pick")) << "still a hand: nothing is written";
    EXPECT_EQ(f.clock.pendingFrames(), 0u) << "the mouse asks for no frame";
}

TEST(GameFlow, KeysUndoAndHintWithoutCounting) {
    GameFixture f;
    f.start();
    // The result of keyDown tells whether the game took the key and suppressed its default
    // handling.
    EXPECT_FALSE(f.page.keyDown("z", true)) << "no board: keys are ignored";
    f.page.click("ui", "play", "1");
    EXPECT_TRUE(f.page.keyDown("z", true)) << "Ctrl+Z with nothing to undo is still taken";
    f.matchAPair();
    EXPECT_TRUE(f.page.keyDown("Z", false, true));
    EXPECT_TRUE(f.board().hist().empty());
    // With the modifier held the hint still appears, but the page keeps its default handling of
    // the key.
    EXPECT_FALSE(f.page.keyDown("H", true));
    EXPECT_TRUE(f.game->view().state().hint);
    EXPECT_EQ(f.board().hints(), 0);
    f.page.click("hud", "hint");
    // Only the HUD's button raises the count; the hint shown by the key above left it at 0.
    EXPECT_EQ(f.board().hints(), 1);
}

TEST(GameFlow, PauseHoldsTheClock) {
    GameFixture f;
    f.start();
    f.page.click("ui", "play", "1");
    f.matchAPair();
    // One short frame after the first move, below the cap of a tenth of a second, so the clock is
    // running with a known time when the pause comes.
    f.clock.advance(50);
    f.clock.runFrame();
    const double running = f.board().time();
    f.page.click("hud", "pause");
    for (int i = 0; i < 5; ++i) {
        f.clock.advance(50);
        f.clock.runFrame();
    }
    EXPECT_EQ(f.board().time(), running);
    f.page.click("ui", "close");
    f.clock.advance(50);
    f.clock.runFrame();
    EXPECT_GT(f.board().time(), running);
}

TEST(GameFlow, ThePauseScreenTakesTheBoardAndTheHudOutOfReachUntilItCloses) {
    GameFixture f;
    f.start();
    f.page.click("ui", "play", "1");
    const auto held = [&f] { return f.page.element("hud").inert && f.page.element("game").inert; };
    EXPECT_FALSE(held());
    f.page.click("hud", "pause");
    EXPECT_TRUE(held());
    f.page.click("ui", "close");
    EXPECT_FALSE(f.page.element("hud").inert || f.page.element("game").inert);
    f.page.click("hud", "pause");
    // Leaving the pause for another screen has to release both elements just as closing it does.
    f.page.click("ui", "levels");
    EXPECT_FALSE(f.page.element("hud").inert || f.page.element("game").inert);
}

TEST(GameFlow, TheMenuTakesTheBoardOutOfReachWhereNoBoardShows) {
    GameFixture f;
    f.start();
    EXPECT_TRUE(f.page.element("game").inert);
    f.page.click("ui", "play", "1");
    EXPECT_FALSE(f.page.element("game").inert);
    f.page.click("hud", "pause");
    f.page.click("ui", "menu");
    EXPECT_TRUE(f.page.element("game").inert);
    f.page.click("ui", "levels");
    EXPECT_FALSE(f.page.element("game").inert) << "the level select shows the board through";
}

TEST(GameFlow, ResetNeedsTwoTapsAndAToggleDisarmsIt) {
    GameFixture f;
    f.start();
    f.game->save().stars[0] = 3;
    f.game->save().theme = "jade";
    f.page.click("ui", "settings");
    f.page.click("ui", "reset");
    EXPECT_EQ(f.page.element(app::RESET_BUTTON_ID).text, app::RESET_ARMED_TEXT);
    EXPECT_EQ(f.game->save().stars.size(), 1u);
    // Dim starts switched on, so this turns it off. It also takes back the first tap, and the
    // reset needs two fresh ones.
    f.page.click("ui", "toggle", "dim");
    EXPECT_FALSE(f.game->screens().resetArmed);
    EXPECT_FALSE(f.game->save().settings.dim);
    f.page.click("ui", "reset");
    f.page.click("ui", "reset");
    EXPECT_TRUE(f.game->save().stars.empty());
    EXPECT_EQ(f.game->save().theme, "ivory");
    // The setting switched off above is on again, so the reset covers the settings as well as the
    // stars and the theme.
    EXPECT_TRUE(f.game->save().settings.dim);
    EXPECT_TRUE(f.page.hasClass("ui", "menu-bg"));
}

TEST(GameFlow, LockedThemesAndDisabledPressesAreIgnored) {
    GameFixture f;
    f.start();
    f.page.click("ui", "theme", "gold");
    EXPECT_EQ(f.game->save().theme, "ivory");
    const std::size_t lines = f.audio.lines.size();
    // The last argument marks the button as disabled.
    f.page.click("ui", "play", "7", true);
    EXPECT_EQ(f.flow().board(), nullptr);
    EXPECT_EQ(f.audio.lines.size(), lines) << "no sound for a disabled press";
}

TEST(GameFlow, HudWritesOnlyWhenWhatItShowsChanges) {
    GameFixture f;
    f.start();
    f.page.click("ui", "play", "1");
    f.clock.runFrame();
    // Text the HUD would never write. It survives a frame only if the HUD leaves an unchanged
    // value alone.
    f.page.element("left").text = "marker";
    f.clock.advance(16);
    f.clock.runFrame();
    EXPECT_EQ(f.page.element("left").text, "marker");
    f.matchAPair();
    // No frame runs between the match and this check, so the match itself brings the HUD up to
    // date.
    EXPECT_EQ(f.page.element("left").text, "52");
    EXPECT_FALSE(f.page.element("undo-btn").disabled);
}

TEST(GameFlow, ToastsShowTwoAtMostAndFadeAway) {
    GameFixture f;
    f.start();
    f.page.click("ui", "play", "1");
    for (int i = 0; i < 3; ++i) f.page.click("hud", "shuffle");
    EXPECT_EQ(f.page.childCount("toasts"), 2);
    // The closing quote belongs to the id in the markup and keeps "toast-1" from matching a longer
    // number such as "toast-10".
    EXPECT_EQ(f.toastsText().find("toast-1\""), std::string::npos) << "the oldest made way";
    // A toast starts to fade after 2000 ms and is removed 500 ms later.
    f.clock.advance(2000);
    EXPECT_TRUE(f.page.hasClass("toast-3", "out"));
    f.clock.advance(500);
    EXPECT_EQ(f.page.childCount("toasts"), 0);
}
