/*
 * Checks the names shown for tile kinds, singular and plural, at points across the catalogue, and
 * that no two kinds are called the same.
 */
#include <gtest/gtest.h>

#include <set>

#include "tile_kinds.hpp"
#include "tile_names.hpp"

using namespace tessmoor;

TEST(TileNames, NameEachKindAsAPlayerCallsIt) {
    struct Case {
        int kind;
        const char* name;
        const char* plural;
    };
    // Numbered suits count from 1 within nine kinds: bamboo starts at 9, so kind 13 is Bamboo 5.
    // The last two entries lie just outside the catalogue and must give empty names.
    const Case cases[] = {
        {0, "Circle 1", "Circle 1s"},
        {13, "Bamboo 5", "Bamboo 5s"},
        {26, "Crown 9", "Crown 9s"},
        {27, "East wind", "East winds"},
        {30, "North wind", "North winds"},
        {31, "Red dragon", "Red dragons"},
        {33, "White dragon", "White dragons"},
        {34, "Pink flower", "Pink flowers"},
        {37, "Orange flower", "Orange flowers"},
        {38, "Spring season", "Spring seasons"},
        {41, "Winter season", "Winter seasons"},
        {-1, "", ""},
        {KIND_COUNT, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tileName(c.kind), c.name) << c.kind;
        EXPECT_EQ(tilesName(c.kind), c.plural) << c.kind;
    }
}

TEST(TileNames, NoTwoKindsShareAName) {
    std::set<std::string> names;
    for (const TileKind& kind : TILE_KINDS) names.insert(tileName(kind.id));
    EXPECT_EQ(names.size(), TILE_KINDS.size());
    // A single unnamed kind would still count as unique above.
    EXPECT_FALSE(names.contains(""));
}
