#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "../engine/fixtures.hpp"
#include "game_fixture.hpp"
#include "dead_end_notice.hpp"
#include "dead_end_watch.hpp"
#include "run_storage.hpp"

using namespace tessmoor;
using tessmoor::testing::setKinds;
using Start = app::DeadEndWatch::Start;

namespace {

// Six lone tiles in a row, and two more stacked on the first (6 on 0, 7 on
// 6). Kind 1 is held by 0, 1, 2 and 7: taking 7 with a loose one first
// clears the board; taking the loose 1 and 2 first leaves 7 on top of 6 on
// top of 0, with 6 waiting for 7 and 0 for 6: a dead end. The kind 3 pair
// (4, 5) can go at any time.
const Layout FIXTURE{"fixture", "", {{{"#.#.#.#.#.#"}}, {{"#"}}, {{"#"}}}};

Board fixtureBoard() {
    Board board(FIXTURE, 1, 3);
    setKinds(board, {1, 1, 1, 2, 3, 3, 2, 1});
    return board;
}

void searchToTheEnd(app::DeadEndWatch& watch, const Board& board) {
    for (int slices = 0; watch.searching() && slices < 10000; ++slices) watch.work(board, 1);
    ASSERT_FALSE(watch.searching());
}

void play(Board& board, app::DeadEndWatch& watch, int a, int b) {
    ASSERT_TRUE(board.match(board.tile(a), board.tile(b)));
    watch.moved(board);
    searchToTheEnd(watch, board);
}

void undo(Board& board, app::DeadEndWatch& watch) {
    ASSERT_TRUE(board.undo());
    watch.moved(board);
    searchToTheEnd(watch, board);
}

}  // namespace

TEST(DeadEndWatch, TellsTheUndosBackToTheNearestClearablePosition) {
    Board board = fixtureBoard();
    app::DeadEndWatch watch;
    watch.restart(board, Start::Laid);
    searchToTheEnd(watch, board);
    EXPECT_EQ(watch.undosToClearable(), std::nullopt) << "the dealt board";

    play(board, watch, 1, 2);
    EXPECT_EQ(watch.undosToClearable(), 1) << "the loose pair first";
    play(board, watch, 4, 5);
    EXPECT_EQ(watch.undosToClearable(), 2) << "a move out of a dead end stays in it";
    undo(board, watch);
    EXPECT_EQ(watch.undosToClearable(), 1) << "back one move";
    undo(board, watch);
    EXPECT_EQ(watch.undosToClearable(), std::nullopt) << "back at the deal";
    play(board, watch, 7, 1);
    EXPECT_EQ(watch.undosToClearable(), std::nullopt) << "the top tile first";
}

TEST(DeadEndWatch, KnowsWithoutSearchingThatAMoveFromADeadEndStaysDead) {
    Board board = fixtureBoard();
    app::DeadEndWatch watch;
    watch.restart(board, Start::Laid);
    play(board, watch, 1, 2);
    ASSERT_TRUE(board.match(board.tile(4), board.tile(5)));
    watch.moved(board);
    EXPECT_FALSE(watch.searching());
    EXPECT_EQ(watch.undosToClearable(), 2);
}

// With no budget, a position that needs a search stays unknown: it never
// counts as a dead end, and the rescue passes over it to one known to be
// clearable.
TEST(DeadEndWatch, AnUnknownAnswerIsNeverADeadEnd) {
    Board board = fixtureBoard();
    app::DeadEndWatch watch(0);
    watch.restart(board, Start::Laid);
    play(board, watch, 4, 5);
    EXPECT_EQ(watch.undosToClearable(), std::nullopt);
    play(board, watch, 1, 2);
    EXPECT_EQ(watch.undosToClearable(), 2);
}

TEST(DeadEndWatch, AShuffledBoardStartsAfresh) {
    Board board = fixtureBoard();
    app::DeadEndWatch watch;
    watch.restart(board, Start::Laid);
    play(board, watch, 1, 2);
    ASSERT_EQ(watch.undosToClearable(), 1);
    ASSERT_TRUE(board.shuffle());
    watch.restart(board, Start::Laid);
    EXPECT_FALSE(watch.searching()) << "a shuffle deals a board that can be cleared";
    EXPECT_EQ(watch.undosToClearable(), std::nullopt);
}

// A stored run may hold kinds its deal never laid: the watch asks about its
// start instead of taking the deal's word that it can be cleared.
TEST(DeadEndWatch, AStoredRunsStartIsAskedAbout) {
    Board board(FIXTURE, 1, 3);
    ASSERT_TRUE(board.dealOrder());
    setKinds(board, {1, 2, 3, 3, 4, 4, 1, 2});  // 6 on 0, the only two of kind 1: dead from the start
    app::DeadEndWatch watch;
    watch.restart(board, Start::TakenOver);
    searchToTheEnd(watch, board);
    play(board, watch, 4, 5);
    EXPECT_EQ(watch.undosToClearable(), std::nullopt) << "no earlier position can be cleared";
}

TEST(DeadEndWatch, PositionAfterRevivesTheLaterMoves) {
    Board board = fixtureBoard();
    ASSERT_TRUE(board.match(board.tile(4), board.tile(5)));
    ASSERT_TRUE(board.match(board.tile(1), board.tile(2)));
    const auto aliveIds = [](const std::vector<Tile>& tiles) {
        std::vector<int> ids;
        for (const Tile& t : tiles)
            if (!t.gone) ids.push_back(t.id);
        return ids;
    };
    EXPECT_EQ(aliveIds(app::positionAfter(board, 0)), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(aliveIds(app::positionAfter(board, 1)), (std::vector<int>{0, 1, 2, 3, 6, 7}));
    EXPECT_EQ(aliveIds(app::positionAfter(board, 2)), (std::vector<int>{0, 3, 6, 7}));
}

TEST(DeadEndNotice, SaysHowManyMoves) {
    EXPECT_EQ(app::deadEndText(1), "This board can no longer be cleared. Undoing 1 move brings back a board that can.");
    EXPECT_EQ(app::deadEndText(3),
              "This board can no longer be cleared. Undoing 3 moves brings back a board that can.");
    EXPECT_EQ(app::rescueButtonText(1), "Undo 1 move");
    EXPECT_EQ(app::rescueButtonText(12), "Undo 12 moves");
}

namespace {

bool liesOn(const Tile& upper, const Tile& lower) {
    return upper.z == lower.z + 1 && std::abs(upper.x - lower.x) < 2 && std::abs(upper.y - lower.y) < 2;
}

bool farFrom(const Tile& t, std::initializer_list<const Tile*> others) {
    for (const Tile* o : others)
        if (std::abs(t.x - o->x) < 4 && std::abs(t.y - o->y) < 2) return false;
    return true;
}

// Leaves four tiles on the board: one lying on another, and two loose ones
// far from them and from each other. All of one kind, taking the loose pair
// first leaves the stacked pair, which no move clears; with the stacked pair
// of a kind of its own, the board is dead from the start. Returns the loose
// pair.
std::pair<int, int> leaveATrap(Board& board, int stackedKind = 0) {
    int upper = -1, lower = -1, first = -1, second = -1;
    const std::vector<Tile>& tiles = board.tiles();
    for (const Tile& u : tiles)
        for (const Tile& l : tiles)
            if (upper < 0 && liesOn(u, l)) upper = u.id, lower = l.id;
    for (const Tile& t : tiles) {
        if (t.z != 0 || !farFrom(t, {&tiles[upper], &tiles[lower]})) continue;
        if (first < 0)
            first = t.id;
        else if (second < 0 && farFrom(t, {&tiles[first]}))
            second = t.id;
    }
    tessmoor::testing::arrange(board, [&](RunSnapshot& run) {
        run.hist.clear();
        for (Tile& t : run.tiles) {
            t.gone = t.id != upper && t.id != lower && t.id != first && t.id != second;
            t.kind = t.id == upper || t.id == lower ? stackedKind : 0;
        }
    });
    return {first, second};
}

}  // namespace

TEST(DeadEndWatch, TheGameShowsTheNoticeAndItsButtonUndoesOutOfTheDeadEnd) {
    tessmoor::testing::GameFixture f;
    f.page.elements["dead-end"] = {};
    f.start();
    f.page.click("ui", "play", "0");
    const auto [first, second] = leaveATrap(f.board());
    f.flow().after();
    f.clock.advance(0);
    EXPECT_TRUE(f.page.hasClass("dead-end", "hidden") || f.page.element("dead-end").text.empty());

    f.press(f.board().tile(first));
    f.press(f.board().tile(second));
    ASSERT_EQ(f.board().hist().size(), 1u);
    f.clock.advance(0);
    EXPECT_FALSE(f.page.hasClass("dead-end", "hidden"));
    EXPECT_NE(f.page.element("dead-end").text.find(app::deadEndText(1)), std::string::npos);
    EXPECT_NE(f.page.element("dead-end").text.find("data-act=\"rescue\""), std::string::npos);

    f.page.click("hud", "rescue");
    EXPECT_TRUE(f.board().hist().empty());
    EXPECT_TRUE(f.page.hasClass("dead-end", "hidden"));
    EXPECT_EQ(f.page.element("dead-end").text, "");
}

// A stored run whose kinds are not the deal's, dead from its start: the
// game makes it no promise that undoing brings back a board that can be
// cleared.
TEST(DeadEndWatch, AResumedRunDeadFromItsStartIsPromisedNoRescue) {
    tessmoor::testing::GameFixture played;
    played.start();
    played.page.click("ui", "play", "0");
    const auto [first, second] = leaveATrap(played.board(), 1);
    app::writeRun(played.store, played.board().snapshot());

    tessmoor::testing::GameFixture f;
    f.page.elements["dead-end"] = {};
    f.store.items = played.store.items;
    f.start();
    f.page.click("ui", "resume-saved");
    ASSERT_NE(f.flow().board(), nullptr);
    f.press(f.board().tile(first));
    f.press(f.board().tile(second));
    ASSERT_EQ(f.board().hist().size(), 1u);
    f.clock.advance(0);
    EXPECT_EQ(f.page.element("dead-end").text, "");
}

// The notice hangs under the top bar; while it shows, the board is laid out
// below it, and a frame is asked for to show the board moved.
TEST(DeadEndWatch, TheBoardMakesRoomForTheNoticeWhileItShows) {
    tessmoor::testing::GameFixture f;
    f.page.elements["dead-end"] = {};
    f.page.elements["dead-end"].bottom = 170;
    f.start();
    f.page.click("ui", "play", "0");
    const auto [first, second] = leaveATrap(f.board());
    f.flow().after();
    const auto highestTileTop = [&f] {
        double top = f.page.window.height;
        for (const Tile& t : f.board().tiles()) top = std::min(top, f.game->view().pos(t).y);
        return top;
    };
    EXPECT_EQ(f.game->view().state().top, view::TOP_BAR_RESERVE);

    ASSERT_TRUE(f.board().match(f.board().tile(first), f.board().tile(second)));
    f.flow().after();
    for (int frame = 0; frame < 10 && f.clock.pendingFrames() > 0; ++frame) f.clock.runFrame();
    ASSERT_EQ(f.clock.pendingFrames(), 0u) << "asleep before the search answers";
    f.clock.advance(0);
    ASSERT_FALSE(f.page.hasClass("dead-end", "hidden"));
    EXPECT_EQ(f.game->view().state().top, 178);
    EXPECT_GE(highestTileTop(), 178) << "no tile under the notice";
    EXPECT_EQ(f.clock.pendingFrames(), 1u) << "the board moved: a frame shows it";

    f.page.click("hud", "rescue");
    EXPECT_EQ(f.game->view().state().top, view::TOP_BAR_RESERVE);
}
