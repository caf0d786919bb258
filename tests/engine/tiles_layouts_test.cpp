/*
 * Pins the tile catalogue and the board layouts that the deals are built on. The first tests fix
 * which kind sits at each id and which kinds match; the others turn layouts into slot lists and
 * check their counts, extents and order. Slot order matters because kinds are handed out by slot
 * index, so a changed order would change what a seed deals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "layouts.hpp"
#include "tile_kinds.hpp"

using namespace tessmoor;

TEST(TileKinds, CatalogueIsBuiltInSuitOrder) {
    struct Expect {
        int id;
        std::string_view suit;
        int n;
        std::string_view group;
    };
    // The entries sit at the first and last id of most suits, where a wrong suit length would
    // show. The number runs from 1 in circle, bamboo and crown but from 0 in the rest, and only
    // flowers and seasons carry a group.
    const Expect cases[] = {
        {0, "circle", 1, ""},        {8, "circle", 9, ""},        {9, "bamboo", 1, ""},
        {17, "bamboo", 9, ""},       {18, "crown", 1, ""},        {26, "crown", 9, ""},
        {27, "wind", 0, ""},         {30, "wind", 3, ""},         {31, "dragon", 0, ""},
        {33, "dragon", 2, ""},       {34, "flower", 0, "flower"}, {37, "flower", 3, "flower"},
        {38, "season", 0, "season"}, {41, "season", 3, "season"},
    };
    for (const Expect& e : cases) {
        const TileKind& k = TILE_KINDS[static_cast<std::size_t>(e.id)];
        EXPECT_EQ(k.id, e.id);
        EXPECT_EQ(k.suit, e.suit) << e.id;
        EXPECT_EQ(k.n, e.n) << e.id;
        EXPECT_EQ(k.group, e.group) << e.id;
    }
}

TEST(TileKinds, MatchRule) {
    struct Case {
        int a;
        int b;
        bool match;
    };
    // 34 with 37 and 38 with 41 are the far ends of the two groups, where different kinds still
    // match. 37 with 38 and 33 with 34 are neighbours across a border and must not.
    const Case cases[] = {
        {34, 37, true},  {38, 41, true},  {5, 5, true},  {35, 35, true},
        {37, 38, false}, {27, 28, false}, {0, 9, false}, {33, 34, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kindsMatch(c.a, c.b), c.match) << c.a << " " << c.b;
        // The rule must not depend on which tile is named first.
        EXPECT_EQ(kindsMatch(c.b, c.a), c.match) << c.b << " " << c.a;
    }
}

TEST(Layouts, SlotCountsRangesAndLayers) {
    struct Expect {
        std::string_view id;
        std::string_view name;
        std::vector<int> perLayer;
        int maxX;
        int maxY;
    };
    // Tiles in a row stand two units apart and the extent is the position of the last slot, not
    // the width: six columns end at x = 10.
    const Expect table[] = {
        {"garden", "Little Garden", {36, 16, 2}, 10, 10},  {"tower", "Twin Towers", {34, 16, 4}, 8, 14},
        {"diamond", "Diamond", {40, 24, 12, 4}, 14, 14},   {"pyramid", "Pyramid", {64, 36, 16, 4}, 14, 14},
        {"butterfly", "Butterfly", {52, 26, 8}, 14, 16},   {"cross", "Holy Cross", {56, 22, 8}, 14, 18},
        {"bridge", "Sky Bridge", {68, 36, 8}, 14, 18},     {"heart", "Heart", {40, 20, 6}, 14, 12},
        {"fortress", "Fortress", {44, 20, 16, 4}, 14, 14}, {"turtle", "Turtle", {92, 48, 24, 8, 2}, 14, 22},
    };
    // The loop reads both lists by the same index, so a length mismatch has to stop the test here.
    ASSERT_EQ(std::size(table), LAYOUTS.size());
    for (std::size_t i = 0; i < LAYOUTS.size(); ++i) {
        const Layout& layout = LAYOUTS[i];
        const Expect& e = table[i];
        SCOPED_TRACE(std::string(e.id));
        EXPECT_EQ(layout.id, e.id);
        EXPECT_EQ(layout.name, e.name);
        const std::vector<Slot> slots = layoutSlots(layout);
        std::vector<int> perLayer(layout.layers.size(), 0);
        for (const Slot& s : slots) ++perLayer[static_cast<std::size_t>(s.z)];
        EXPECT_EQ(perLayer, e.perLayer);
        EXPECT_EQ(tileCount(layout), static_cast<int>(slots.size()));
        const auto [minX, maxX] =
            std::minmax_element(slots.begin(), slots.end(), [](Slot a, Slot b) { return a.x < b.x; });
        const auto [minY, maxY] =
            std::minmax_element(slots.begin(), slots.end(), [](Slot a, Slot b) { return a.y < b.y; });
        EXPECT_EQ(minX->x, 0);
        EXPECT_EQ(minY->y, 0);
        EXPECT_EQ(maxX->x, e.maxX);
        EXPECT_EQ(maxY->y, e.maxY);
        // Compares addresses: the lookup must return the catalogue entry itself, not an equal
        // copy.
        EXPECT_EQ(findLayout(e.id), &layout);
    }
    EXPECT_EQ(findLayout("nowhere"), nullptr);
}

TEST(Layouts, LittleGardenSlotOrder) {
    const std::vector<Slot> slots = layoutSlots(LAYOUTS[0]);
    ASSERT_EQ(slots.size(), 54u);
    EXPECT_EQ(slots[0], (Slot{0, 0, 0}));
    // Slots run layer by layer from the bottom. The garden has 36, 16 and 2, so layer 1 starts at
    // index 36 and the top at 36 + 16 = 52.
    EXPECT_EQ(slots[36], (Slot{2, 2, 1}));
    EXPECT_EQ(slots[52], (Slot{4, 5, 2}));
    EXPECT_EQ(slots[53], (Slot{6, 5, 2}));
}

TEST(Layouts, OddSlotListLosesItsLastSlot) {
    // The count that must be even is that of the whole layout: 3 + 1 = 4 keeps every slot,
    // although each layer alone is odd.
    const Layout odd{"odd", "Odd", {{{"###"}, 0, 0}, {{"#"}, 2, 0}}};
    const std::vector<Slot> slots = layoutSlots(odd);
    EXPECT_EQ(slots.size(), 4u);
    EXPECT_EQ(tileCount(odd), 4);
    // 2 + 1 = 3 is odd, so the last slot in the list is dropped, here the whole top layer.
    const Layout oddTop{"odd", "Odd", {{{"##"}, 0, 0}, {{"#"}, 1, 0}}};
    EXPECT_EQ(layoutSlots(oddTop), (std::vector<Slot>{{0, 0, 0}, {2, 0, 0}}));
}

TEST(Layouts, TurtleTopSitsOverFourSlotsOfTheLayerBelow) {
    const std::vector<Slot> slots = layoutSlots(LAYOUTS[9]);
    // The top layer comes last in slot order, so its two slots are the final two.
    const std::vector<Slot> top(slots.end() - 2, slots.end());
    EXPECT_EQ(top, (std::vector<Slot>{{6, 11, 4}, {8, 11, 4}}));
    // y = 11 lies halfway between the rows at 10 and 12, so each top slot rests on two slots of
    // layer 3, four in all.
    for (const Slot& t : top) {
        const auto under = std::count_if(slots.begin(), slots.end(),
                                         [&](Slot s) { return s.z == 3 && s.x == t.x && (s.y == 10 || s.y == 12); });
        EXPECT_EQ(under, 2);
    }
}
