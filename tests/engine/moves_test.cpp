/*
 * Checks play on a dealt board: matching and undoing pairs, hints, the clock, the star rating and
 * shuffling. The helpers build small boards whose free tiles are known and set their kinds through
 * the stored form, which must leave the alive tiles able to pair up. Matches fill the history that
 * undo takes back, and a successful shuffle empties it. The shuffle tests also expect a failed
 * attempt, or a mere question whether one would work, to leave the whole board state alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "fixtures.hpp"
#include "tile_kinds.hpp"

using namespace tessmoor;
using tessmoor::testing::arrange;
using tessmoor::testing::kindsOf;
using tessmoor::testing::setKinds;

namespace {

// Row 0: tiles 0-3; tile 4 alone two rows down; tile 5 on top of tile 3.
const Layout& playground() {
    // Static, so the reference handed out stays valid after the call. The top layer's shift of 6
    // half tiles puts tile 5 exactly over tile 3.
    static const Layout layout{"play", "", {{{"####", "....", "#..."}}, {{"#"}, 6, 0}}};
    return layout;
}

Board playgroundBoard() {
    Board board(playground(), 1);
    // Tiles 0, 1, 3 and 5 share kind 5, and tiles 2 and 4 share kind 7. At the start 0, 4 and 5
    // are free, so 0 with 5 is the one possible move.
    setKinds(board, {5, 5, 7, 5, 7, 5});
    return board;
}

const Layout& fourApart() {
    // The gaps leave every tile without neighbours, so all four are free in whatever order they
    // are matched.
    static const Layout layout{"apart", "", {{{"#.#.#.#"}}}};
    return layout;
}

const Layout& stackedPair() {
    static const Layout layout{"stack", "", {{{"#"}}, {{"#"}}}};
    return layout;
}

Board wonBoard() {
    Board board(fourApart(), 1);
    setKinds(board, {3, 3, 4, 4});
    // Real matches, not a changed stored form, so the won board also has a history of two pairs to
    // undo.
    board.match(board.tile(0), board.tile(1));
    board.match(board.tile(2), board.tile(3));
    return board;
}

}  // namespace

TEST(Match, RefusalsChangeNothing) {
    struct Case {
        const char* what;
        int a;
        int b;
    };
    // Each pair breaks one rule. Tile 1 has the right kind but stands between 0 and 2; tile 3 has
    // the right kind but lies under 5; tile 4 is free but of kind 7.
    const Case cases[] = {
        {"a tile with itself", 0, 0},
        {"a blocked tile", 0, 1},
        {"a covered tile", 0, 3},
        {"kinds that do not match", 0, 4},
    };
    for (const Case& c : cases) {
        Board board = playgroundBoard();
        EXPECT_FALSE(board.match(board.tile(c.a), board.tile(c.b))) << c.what;
        EXPECT_TRUE(board.hist().empty()) << c.what;
        EXPECT_EQ(board.alive().size(), 6u) << c.what;
    }
    Board board = playgroundBoard();
    ASSERT_TRUE(board.match(board.tile(5), board.tile(0)));
    // With tile 5 gone, tile 3 is uncovered and of the same kind, so the refusal can come only
    // from tile 5 being gone.
    EXPECT_FALSE(board.match(board.tile(5), board.tile(3))) << "a gone tile";
    EXPECT_EQ(board.hist(), (std::vector<IdPair>{{5, 0}}));
}

TEST(Match, UndoRestoresPairsNewestFirst) {
    Board board = playgroundBoard();
    EXPECT_EQ(board.undo(), std::nullopt);
    ASSERT_TRUE(board.match(board.tile(0), board.tile(5)));
    ASSERT_TRUE(board.match(board.tile(3), board.tile(1)));  // 3 uncovered, 1 free once 0 left
    // Undo gives back the ids in the order they were passed to match, and nothing once the history
    // is empty.
    EXPECT_EQ(board.undo(), (IdPair{3, 1}));
    EXPECT_FALSE(board.tile(3).gone);
    EXPECT_FALSE(board.tile(1).gone);
    EXPECT_EQ(board.undo(), (IdPair{0, 5}));
    EXPECT_EQ(board.alive().size(), 6u);
    EXPECT_EQ(board.undo(), std::nullopt);
}

TEST(Match, WonBoardCanStillBeUndone) {
    Board board = wonBoard();
    EXPECT_TRUE(board.won());
    EXPECT_TRUE(board.undo());
    EXPECT_FALSE(board.won());
}

TEST(Hint, FlowersAndSeasonsPairWithinTheirGroup) {
    struct Case {
        std::vector<int> kinds;
        int moves;
        std::optional<IdPair> hint;
    };
    // Moves count every free pair that matches: four flowers make 6 pairs, while two flowers and
    // two seasons make 2. The hint is the first such pair in id order, so kinds 8, 2, 2, 8 give
    // tiles 0 and 3 before 1 and 2.
    const Case cases[] = {
        {{34, 37, 38, 41}, 2, IdPair{0, 1}},
        {{38, 34, 41, 37}, 2, IdPair{0, 2}},
        {{34, 35, 36, 37}, 6, IdPair{0, 1}},
        {{8, 2, 2, 8}, 2, IdPair{0, 3}},
    };
    for (const Case& c : cases) {
        Board board(fourApart(), 1);
        arrange(board, [&c](RunSnapshot& run) {
            for (std::size_t i = 0; i < 4; ++i) run.tiles[i].kind = c.kinds[i];
        });
        EXPECT_EQ(board.movesLeft(), c.moves);
        EXPECT_EQ(board.freeCount(), 4);
        const std::optional<TilePair> hint = board.hint();
        ASSERT_EQ(hint.has_value(), c.hint.has_value());
        if (hint) {
            EXPECT_EQ((IdPair{hint->first->id, hint->second->id}), *c.hint);
        }
    }
}

TEST(Hint, NoneWhenOnlyOneOfAPairIsFree) {
    Board stack(stackedPair(), 1);
    setKinds(stack, {4, 4});
    EXPECT_EQ(stack.freeCount(), 1);
    EXPECT_EQ(stack.movesLeft(), 0);
    EXPECT_EQ(stack.hint(), std::nullopt);
}

TEST(Hint, OnlyFreeTilesCount) {
    Board board = playgroundBoard();
    EXPECT_EQ(board.freeCount(), 3);  // 0, 4 and 5
    EXPECT_EQ(board.movesLeft(), 1);
    const std::optional<TilePair> hint = board.hint();
    ASSERT_TRUE(hint);
    // The hint points at the board's own tiles, not at copies, so they can be passed straight to
    // match.
    EXPECT_EQ(hint->first, &board.tile(0));
    EXPECT_EQ(hint->second, &board.tile(5));
    EXPECT_TRUE(board.hist().empty());
}

TEST(Clock, RunsOnlyWhileThereAreMovesAndTheBoardIsNotWon) {
    Board board = playgroundBoard();
    EXPECT_FALSE(board.clockRunning());
    board.tick(0.05);
    EXPECT_EQ(board.time(), 0);
    board.match(board.tile(0), board.tile(5));
    EXPECT_TRUE(board.clockRunning());
    board.tick(0.05);
    EXPECT_DOUBLE_EQ(board.time(), 0.05);
    board.undo();
    // Undoing the last match stops the clock but keeps the time already counted.
    EXPECT_FALSE(board.clockRunning());
    board.tick(0.05);
    EXPECT_DOUBLE_EQ(board.time(), 0.05) << "every match undone, never shuffled";
    board.shuffle();
    EXPECT_TRUE(board.clockRunning());
    board.tick(0.1);
    EXPECT_DOUBLE_EQ(board.time(), 0.15) << "a shuffle starts the clock";

    Board won = wonBoard();
    // The history is not empty here, so it is the win that holds the clock.
    EXPECT_FALSE(won.clockRunning());
    won.tick(1);
    EXPECT_EQ(won.time(), 0);
}

TEST(Stars, EdgesOfTheRating) {
    struct Case {
        double time;
        int shuffles;
        int stars;
    };
    // With a target of 100, three stars need at most 100 seconds and no shuffle, and two stars at
    // most 160 seconds and one shuffle. Any other win gets one star, and both limits are
    // inclusive. A board not yet won gets none.
    const Case cases[] = {
        {100, 0, 3}, {100.001, 0, 2}, {160, 0, 2}, {160.001, 0, 1}, {50, 1, 2}, {160, 1, 2}, {160.5, 1, 1}, {50, 2, 1},
    };
    for (const Case& c : cases) {
        Board board = wonBoard();
        arrange(board, [&c](RunSnapshot& run) {
            run.time = c.time;
            run.shuffles = c.shuffles;
        });
        EXPECT_EQ(board.stars(100), c.stars) << c.time << " s, " << c.shuffles << " shuffles";
    }
    EXPECT_EQ(playgroundBoard().stars(100), 0);
}

TEST(Shuffle, KeepsPositionsAndTheAliveSetAndEndsUndo) {
    Board board(LAYOUTS[3], 4242, 20);
    const std::optional<TilePair> hint = board.hint();
    ASSERT_TRUE(hint);
    const Tile* a = hint->first;
    const Tile* b = hint->second;
    board.match(*a, *b);
    board.tick(12.5);
    // A copy from before the shuffle, as the board's own tiles are about to change.
    const std::vector<Tile> before = board.tiles();
    EXPECT_TRUE(board.shuffle());
    EXPECT_EQ(board.shuffles(), 1);
    EXPECT_TRUE(board.hist().empty());
    EXPECT_EQ(board.undo(), std::nullopt);
    EXPECT_EQ(board.time(), 12.5);
    std::vector<int> kindsBefore;
    std::vector<int> kindsAfter;
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(board.tile(i).gone, before[i].gone);
        EXPECT_EQ(board.tile(i).x, before[i].x);
        // Gone tiles take no part and keep their kinds. The alive ones may swap kinds among
        // themselves, so their kinds are sorted before they are compared.
        if (before[i].gone) {
            EXPECT_EQ(board.tile(i).kind, before[i].kind);
        } else {
            kindsBefore.push_back(before[i].kind);
            kindsAfter.push_back(board.tile(i).kind);
        }
    }
    std::sort(kindsBefore.begin(), kindsBefore.end());
    std::sort(kindsAfter.begin(), kindsAfter.end());
    EXPECT_EQ(kindsBefore, kindsAfter);
}

// The kinds by tile id after each shuffle of one Little Garden board: the
// n-th shuffle places from its own generator, seeded with seed + 7777 x n,
// so each one gives a different board and the same one everywhere.
TEST(Shuffle, NthShuffleDrawsFromSeedPlus7777TimesN) {
    Board board(LAYOUTS[0], 7919, 12);
    const std::vector<std::vector<int>> kindsAfter = {
        {14, 15, 22, 17, 3,  17, 28, 13, 2, 13, 30, 13, 9,  15, 22, 30, 22, 13, 31, 28, 17, 2,  9, 9,  31, 28, 15,
         22, 15, 17, 28, 11, 30, 11, 30, 3, 2,  9,  3,  14, 3,  11, 9,  3,  31, 14, 31, 14, 13, 9, 11, 2,  3,  13},
        {22, 15, 17, 3,  31, 31, 17, 17, 15, 13, 14, 9,  2,  9,  13, 11, 9,  3, 15, 11, 3,  30, 9,  30, 17, 14, 30,
         9,  13, 22, 11, 22, 2,  2,  13, 3,  31, 13, 15, 14, 31, 2,  9,  28, 3, 28, 13, 28, 11, 30, 22, 3,  28, 14},
    };
    // The shuffles follow each other on one board, so the second starts from the kinds the first
    // left. Their generators are seeded with 15696 and 23473.
    for (const std::vector<int>& expected : kindsAfter) {
        ASSERT_TRUE(board.shuffle());
        std::vector<int> kinds;
        for (const Tile& tile : board.tiles()) kinds.push_back(tile.kind);
        EXPECT_EQ(kinds, expected) << "after shuffle " << board.shuffles();
    }
}

TEST(Shuffle, EmptyBoardOnlyCountsAndClearsHistory) {
    Board board = wonBoard();
    const std::vector<int> kinds = kindsOf(board);
    // No tile is left to place, which counts as success, so the shuffle is counted and the history
    // cleared while the gone tiles keep their kinds.
    EXPECT_TRUE(board.shuffle());
    EXPECT_EQ(board.shuffles(), 1);
    EXPECT_TRUE(board.hist().empty());
    EXPECT_EQ(kindsOf(board), kinds);
}

TEST(Shuffle, FailureLeavesTheBoardExactlyAsItWas) {
    // Tiles 0, 4 and 5 stand in one stack, with tile 1 apart: whatever the
    // draws, the top and tile 1 go first and the stack's last two can never
    // both be free. Laid in order, tiles 0, 1, 4 and 5 would get 9, 9, 6, 6.
    const Layout towerAndOne{"tower1", "", {{{"#.#.#.#"}}, {{"#"}}, {{"#"}}}};
    Board board(towerAndOne, 1);
    setKinds(board, {9, 6, 2, 2, 9, 6});
    // With tiles 2 and 3 still there, the stack could go as 5 with 1, 4 with 2 and 0 with 3.
    // Taking them off first makes the shuffle impossible and leaves a match in the history.
    ASSERT_TRUE(board.match(board.tile(2), board.tile(3)));
    // Values other than zero, so that a failed shuffle that reset or counted something would show
    // in the snapshot.
    arrange(board, [](RunSnapshot& run) {
        run.shuffles = 1;
        run.time = 8.5;
        run.hints = 2;
    });
    const RunSnapshot before = board.snapshot();

    EXPECT_FALSE(board.shuffle());
    EXPECT_EQ(board.snapshot(), before);
    // The earlier match can still be undone, so the failed shuffle did not clear the history.
    EXPECT_EQ(board.undo(), (IdPair{2, 3}));
}

// The probe answers as the shuffle itself would, and changes nothing.
TEST(Shuffle, CanShuffleForetellsTheShuffleAndChangesNothing) {
    struct Case {
        const char* name;
        // A function instead of a board, so each case builds its own when its turn comes.
        std::function<Board()> board;
        bool shuffles;
    };
    const Layout towerAndOne{"tower1", "", {{{"#.#.#.#"}}, {{"#"}}, {{"#"}}}};
    const Case cases[] = {
        {"a dealt board", [] { return Board(LAYOUTS[0], 7919, 12); }, true},
        {"a won board", wonBoard, true},
        {"a stack no deal can take apart",
         [&towerAndOne] {
             Board board(towerAndOne, 1);
             setKinds(board, {9, 6, 2, 2, 9, 6});
             board.match(board.tile(2), board.tile(3));
             return board;
         },
         false},
    };
    for (const Case& c : cases) {
        Board board = c.board();
        const RunSnapshot before = board.snapshot();
        EXPECT_EQ(board.canShuffle(), c.shuffles) << c.name;
        EXPECT_EQ(board.snapshot(), before) << c.name;
        // The real shuffle comes last, since it may change the board that the check above compares
        // with its earlier state.
        EXPECT_EQ(board.shuffle(), c.shuffles) << c.name;
    }
}
