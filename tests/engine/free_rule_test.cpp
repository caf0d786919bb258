/*
 * Checks when a tile is free: nothing on the next layer up may overlap it, and its left or right
 * side must be open. The rule is tried on small layouts with some tiles left out, then against
 * sets that disagree with the tiles' gone flags. The last tests cover the table of neighbours for
 * each slot, both its content and its reuse.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board.hpp"
#include "fixtures.hpp"
#include "free_rule.hpp"

using namespace tessmoor;
using tessmoor::testing::setKinds;

namespace {

struct FreeCase {
    std::string what;
    // Ids run layer by layer from the bottom, then row by row from the left. The two numbers after
    // a layer's rows shift it right and down in half tiles, so 1 is half a tile and 2 a whole one.
    Layout layout;
    std::vector<int> removed;
    std::vector<int> freeIds;  // the alive tiles expected free; every other alive tile is blocked
};

}  // namespace

TEST(FreeRule, Fixtures) {
    // Fixture layouts hold an even number of slots, as every board does.
    const FreeCase cases[] = {
        {"a row: the ends are free, the middle is held on both sides", {"row", "", {{{"####"}}}}, {}, {0, 3}},
        {"removing the left end frees its neighbour", {"row", "", {{{"####"}}}}, {0}, {1, 3}},
        {"removing the right end frees its neighbour", {"row", "", {{{"####"}}}}, {3}, {0, 2}},
        {"a gap of one cell is no neighbour", {"gap", "", {{{"#.#.#.#"}}}}, {}, {0, 1, 2, 3}},
        {"a tile directly above covers", {"stack", "", {{{"#"}}, {{"#"}}}}, {}, {1}},
        {"half a tile across still covers", {"half", "", {{{"##"}}, {{"##"}, 1, 0}}}, {}, {2, 3}},
        {"half a tile down still covers", {"halfdown", "", {{{"#", "#"}}, {{"#", "#"}, 0, 1}}}, {}, {2, 3}},
        {"a tile two layers up does not cover", {"skip", "", {{{"#"}}, {{"."}}, {{"#"}}}}, {}, {0, 1}},
        {"a tile one full tile off does not cover", {"beside", "", {{{"#."}}, {{"#"}, 2, 0}}}, {}, {0, 1}},
        {"rows next to each other do not hold each other", {"rows", "", {{{"###", "###"}}}}, {}, {0, 2, 3, 5}},
    };
    for (const FreeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Board board(c.layout, 1);
        std::vector<const Tile*> left;
        for (const Tile& t : board.tiles())
            if (std::find(c.removed.begin(), c.removed.end(), t.id) == c.removed.end()) left.push_back(&t);
        std::vector<int> freeIds;
        // The removed tiles are just missing from the set passed in; no match is played and their
        // gone flags stay unset.
        for (const Tile* t : left)
            if (board.free(*t, left)) freeIds.push_back(t->id);
        EXPECT_EQ(freeIds, c.freeIds);
    }
}

TEST(FreeRule, JudgedAgainstAGivenSetWhateverTheGoneFlags) {
    const Layout row{"row", "", {{{"####"}}}};
    Board board(row, 1);
    setKinds(board, {1, 2, 2, 1});
    ASSERT_TRUE(board.match(board.tile(0), board.tile(3)));
    const auto tiles = [&board](std::initializer_list<int> ids) {
        std::vector<const Tile*> out;
        for (int id : ids) out.push_back(&board.tile(id));
        return out;
    };
    // Tile 0 is gone by now, yet it blocks tile 1 because it is in the set. Without a set the
    // alive tiles are used, and tile 1 is free. In the last check tile 3 is gone too but still
    // holds tile 2 from the right.
    EXPECT_FALSE(board.free(board.tile(1), tiles({0, 1, 2, 3})));
    EXPECT_TRUE(board.free(board.tile(1)));
    EXPECT_TRUE(board.free(board.tile(1), tiles({1, 2, 3})));
    EXPECT_FALSE(board.free(board.tile(2), tiles({1, 2, 3})));
}

TEST(NeighbourTable, ListsWhatCoversAndWhatSitsBesideEachSlot) {
    // A row of three under one tile that sits half a tile right of the first.
    const Layout layout{"roof", "", {{{"###"}}, {{"#"}, 1, 0}}};
    // Each entry lists the slots above, left, right and below. The roof spans half tiles 1 to 3,
    // so it overlaps slots 0 and 1 and misses slot 2, which starts at 4.
    const NeighbourTable expected = {
        {{3}, {}, {1}, {}},
        {{3}, {0}, {2}, {}},
        {{}, {1}, {}, {}},
        {{}, {}, {}, {0, 1}},
    };
    EXPECT_EQ(*neighbourTable(layout), expected);
}

TEST(NeighbourTable, KeptForEachLayoutOfTheGame) {
    for (const Layout& layout : LAYOUTS) {
        const std::shared_ptr<const NeighbourTable> table = neighbourTable(layout);
        EXPECT_EQ(neighbourTable(layout), table) << layout.id;
        EXPECT_EQ(*table, buildNeighbourTable(layoutSlots(layout))) << layout.id;
    }
    const Layout copy = LAYOUTS[0];
    // A table is kept for the layout object, not for its content, so an equal copy gets a
    // different one.
    EXPECT_NE(neighbourTable(copy), neighbourTable(LAYOUTS[0]));
}
