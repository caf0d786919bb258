/*
 * Pins down how a seed becomes a dealt board. A generator first gives a cycle of kinds, the cycle
 * is repeated into pairs, and the pairs are placed on tiles, with one generator running through
 * all three stages. The tests run these stages by hand or through a whole board, and compare exact
 * kinds, the number of draws, and whether the recorded deal order clears the board. Small layouts
 * then force placing to fail or to run short of pairs.
 */
#include <gtest/gtest.h>

#include <map>

#include "daily.hpp"
#include "fixtures.hpp"
#include "levels.hpp"
#include "tile_kinds.hpp"

using namespace tessmoor;
using tessmoor::testing::kindsOf;
using tessmoor::testing::pointersTo;

namespace {

const Layout& garden() { return LAYOUTS[0]; }

Board levelBoard(int index) {
    const LevelDef def = levelDef(index);
    return Board(*def.layout, def.seed, def.kinds);
}

// Draws made since a generator was seeded: each draw adds a fixed step.
std::uint32_t drawsSince(std::uint32_t seed, const Rng& rng) {
    // The step must be odd to have an inverse. The first guess of 1 is right in the lowest bit,
    // and each round doubles the number of right bits, so five rounds reach 32.
    std::uint32_t inverse = 1;  // of the step, modulo 2^32, by Newton's iteration
    for (int i = 0; i < 5; ++i) inverse *= 2 - RNG_INCREMENT * inverse;
    // After n draws the state is the seed plus n steps, modulo 2^32. Taking off the seed and
    // multiplying by the inverse leaves n, even if the state has wrapped.
    return (rng.state() - seed) * inverse;
}

// Gives kinds that may be matched with each other one common number. Seasons are tested first,
// because their ids also lie above the first flower.
int matchClass(int kind) { return kind >= FIRST_SEASON ? FIRST_SEASON : kind >= FIRST_FLOWER ? FIRST_FLOWER : kind; }

}  // namespace

TEST(Deal, LittleGardenWorkedExample) {
    // This one generator must pass through the cycle, the pairs and the placing in that order, as
    // every draw shifts the ones after it. The 1150 draws counted below cover all three stages.
    Rng rng(7919);
    const std::vector<int> cycle = dealKindCycle(rng, 12);
    EXPECT_EQ(cycle, (std::vector<int>{9, 13, 3, 14, 31, 11, 2, 28, 17, 30, 22, 15}));

    Board board(garden(), 7919, 12);
    const std::vector<KindPair> pairs = dealKindPairs(cycle, 27, rng);
    // A copy, so that placing writes through pointers into it and leaves the board's own tiles as
    // they were dealt.
    std::vector<Tile> tiles = board.tiles();
    EXPECT_TRUE(board.place(pointersTo(tiles), pairs, rng));
    EXPECT_EQ(drawsSince(7919, rng), 1150u);

    const std::vector<int> dealt = {30, 30, 2,  11, 11, 13, 14, 28, 28, 13, 31, 31, 31, 30, 9,  3,  3,  17,
                                    2,  22, 28, 28, 9,  9,  13, 22, 22, 9,  3,  15, 14, 17, 22, 30, 13, 3,
                                    13, 17, 11, 13, 2,  14, 2,  15, 9,  14, 15, 3,  15, 31, 11, 17, 3,  9};
    EXPECT_EQ(kindsOf(board), dealt);
    for (std::size_t i = 0; i < tiles.size(); ++i) EXPECT_EQ(tiles[i].kind, dealt[i]);

    board.shuffle();
    EXPECT_EQ(kindsOf(board),
              (std::vector<int>{14, 15, 22, 17, 3, 17, 28, 13, 2,  13, 30, 13, 9,  15, 22, 30, 22, 13,
                                31, 28, 17, 2,  9, 9,  31, 28, 15, 22, 15, 17, 28, 11, 30, 11, 30, 3,
                                2,  9,  3,  14, 3, 11, 9,  3,  31, 14, 31, 14, 13, 9,  11, 2,  3,  13}));
}

TEST(Deal, CycleKindsRepeatInOrder) {
    Board board(garden(), 7919, 12);
    std::map<int, int> perKind;
    for (const Tile& t : board.tiles()) ++perKind[t.kind];
    // The garden's 54 tiles take 27 pairs. Two rounds of the 12 kinds use 24, and the three left
    // over go to the first kinds of the cycle, 9, 13 and 3, which so get six tiles instead of
    // four.
    const std::map<int, int> expected = {{9, 6}, {13, 6}, {3, 6},  {14, 4}, {31, 4}, {11, 4},
                                         {2, 4}, {28, 4}, {17, 4}, {30, 4}, {22, 4}, {15, 4}};
    EXPECT_EQ(perKind, expected);
}

TEST(Deal, EqualInputsDealEqualBoards) {
    for (const Layout& layout : LAYOUTS) {
        for (int kinds : {4, 20, 34}) EXPECT_EQ(kindsOf(Board(layout, 555, kinds)), kindsOf(Board(layout, 555, kinds)));
        const std::vector<int> bonus = kindsOf(Board(layout, 555, 35));
        // From 35 kinds upwards the number no longer changes the deal, and a number below 4 counts
        // as 4.
        for (int kinds = 36; kinds <= 42; ++kinds) EXPECT_EQ(kindsOf(Board(layout, 555, kinds)), bonus) << kinds;
        EXPECT_EQ(kindsOf(Board(layout, 555, 1)), kindsOf(Board(layout, 555, 4)));
    }
}

TEST(Deal, BonusKindsOnlyAbove34AndAlwaysInEvenMatchClasses) {
    for (const Layout& layout : LAYOUTS) {
        for (int kinds : {30, 34, 35, 42}) {
            Board board(layout, 2024, kinds);
            std::map<int, int> perClass;
            for (const Tile& t : board.tiles()) {
                ASSERT_TRUE(isKindId(t.kind));
                if (kinds <= 34) {
                    EXPECT_LT(t.kind, FIRST_FLOWER) << layout.id;
                }
                // Counted by class, not by kind: a flower pair may hold kinds 34 and 37, which
                // leaves each of those kinds odd while the class stays even.
                ++perClass[matchClass(t.kind)];
            }
            for (const auto& [kindClass, count] : perClass) EXPECT_EQ(count % 2, 0) << layout.id << " " << kindClass;
            // the markers close a 36-entry cycle: boards of 36 pairs and more reach them
            if (kinds > 34 && board.tiles().size() >= 72) {
                EXPECT_TRUE(perClass.contains(FIRST_FLOWER) && perClass.contains(FIRST_SEASON));
            }
        }
    }
}

TEST(Deal, FlowerAndSeasonPairsHoldTwoDifferentKinds) {
    Rng rng(31337);
    const std::vector<int> cycle = dealKindCycle(rng, 42);
    ASSERT_EQ(cycle.size(), 36u);
    // With 36 entries in the cycle, 360 pairs make ten full rounds. Each round holds one flower
    // and one season marker, which gives the 20 bonus pairs expected below.
    const std::vector<KindPair> pairs = dealKindPairs(cycle, 360, rng);
    int bonusPairs = 0;
    for (const auto& [a, b] : pairs) {
        if (a < FIRST_FLOWER) {
            EXPECT_EQ(a, b);
            continue;
        }
        ++bonusPairs;
        EXPECT_NE(a, b);
        EXPECT_EQ(matchClass(a), matchClass(b));
    }
    EXPECT_EQ(bonusPairs, 20);
}

TEST(Deal, EveryLevelAndDailyDealPlacesOnItsFirstTries) {
    // A deal order is present when placing succeeded. Without one the board would hold its kinds
    // in plain order and might not be solvable.
    for (int i = 0; i < LEVEL_COUNT; ++i) EXPECT_TRUE(levelBoard(i).dealOrder()) << i;
    for (const char* day : {"2025-01-01", "2026-12-15", "2027-02-28"}) EXPECT_TRUE(dealDaily(day).dealOrder()) << day;
}

TEST(Deal, MatchingTheDealOrderClearsTheBoard) {
    // The board is taken by value, so playing it out touches no other. Each pair must be free and
    // matching when its turn comes, since a refused match ends the replay.
    const auto clearsInDealOrder = [](Board board) {
        for (const IdPair& pair : board.dealOrder().value())
            if (!board.match(board.tile(pair[0]), board.tile(pair[1]))) return false;
        return board.won();
    };
    for (int i = 0; i < LEVEL_COUNT; ++i) EXPECT_TRUE(clearsInDealOrder(levelBoard(i))) << i;
    for (const Layout& layout : LAYOUTS) EXPECT_TRUE(clearsInDealOrder(Board(layout, 99, 42))) << layout.id;
    EXPECT_TRUE(clearsInDealOrder(dealDaily("2025-01-01")));
}

TEST(Place, StackedPairCannotBePlacedAndKeepsItsKindsInOrder) {
    const Layout stack{"stack", "", {{{"#"}}, {{"#"}}}};
    Board board(stack, 3);
    // The upper tile covers the lower one, so the two are never free together and no order can
    // take them off as a pair.
    EXPECT_FALSE(board.dealOrder());
    EXPECT_EQ(kindsOf(board)[0], kindsOf(board)[1]);
    std::vector<Tile> tiles = board.tiles();
    Rng rng(77);
    std::vector<KindPair> pairs = {{8, 8}};
    EXPECT_FALSE(board.place(pointersTo(tiles), pairs, rng));
    EXPECT_EQ(tiles[0].kind, 8);
    EXPECT_EQ(tiles[1].kind, 8);
    EXPECT_EQ(drawsSince(77, rng), 0u);
}

TEST(Place, TilesWithoutAPairKeepTheirKinds) {
    // A row of four always places; a stack of two never does.
    const Layout row{"row", "", {{{"####"}}}};
    const Layout stack{"stack", "", {{{"#"}}, {{"#"}}}};
    struct Case {
        const char* what;
        const Layout& layout;
        std::vector<KindPair> pairs;
        bool placed;
        std::map<int, int> perKind;
    };
    const Case cases[] = {
        {"placed, one pair short", row, {{8, 8}}, true, {{5, 2}, {8, 2}}},
        {"placed, no pairs", row, {}, true, {{5, 4}}},
        {"fallen back, no pairs", stack, {}, false, {{5, 2}}},
    };
    for (const Case& c : cases) {
        const Board board(c.layout, 1);
        std::vector<Tile> tiles = board.tiles();
        // Kind 5 marks the tiles that placing did not touch. With one pair for four tiles, two
        // become 8 and two stay 5; the counts are compared because the draws decide which tiles
        // are taken.
        for (Tile& t : tiles) t.kind = 5;
        Rng rng(3);
        EXPECT_EQ(board.place(pointersTo(tiles), c.pairs, rng), c.placed) << c.what;
        std::map<int, int> perKind;
        for (const Tile& t : tiles) ++perKind[t.kind];
        EXPECT_EQ(perKind, c.perKind) << c.what;
    }
}

TEST(Place, EmptyTileListSucceedsWithoutDrawing) {
    Rng rng(12);
    EXPECT_TRUE(Board(garden(), 1).place({}, {}, rng));
    EXPECT_EQ(drawsSince(12, rng), 0u);
}

TEST(Place, HundredCandidatesStillDealInMatchingPairs) {
    // One layer of 70 isolated tiles under a second of 30 gives 100 candidates.
    std::string wide;
    for (int i = 0; i < 70; ++i) wide += "#.";
    std::string upper;
    for (int i = 0; i < 30; ++i) upper += "#.";
    // Offsets count half tiles, so 8 puts the second layer four rows down, clear of the single row
    // below. Nothing is covered and no tile has a neighbour, so all 100 are free from the start.
    const Layout many{"many", "", {{{wide}}, {{upper}, 0, 8}}};
    const Board board(many, 9, 34);
    EXPECT_TRUE(board.dealOrder());
    std::map<int, int> perKind;
    for (const Tile& t : board.tiles()) ++perKind[t.kind];
    // With 34 kinds there are no flowers or seasons, so both tiles of a pair have the same kind
    // and each count must be even.
    for (const auto& [kind, count] : perKind) EXPECT_EQ(count % 2, 0);
}
