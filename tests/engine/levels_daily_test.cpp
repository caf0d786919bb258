/*
 * Holds the level table, the rules built on it and the daily deal to fixed values. Levels are
 * looked up by index, and their layout, kinds, target, seed and name must match what is written
 * here. Other tests cover indexes outside the table, which levels the collected stars open, and
 * the seeds of restarts. The daily tests expect a date alone to decide the seed, the layout and
 * the board.
 */
#include <gtest/gtest.h>

#include <limits>

#include "daily.hpp"
#include "levels.hpp"

using namespace tessmoor;

TEST(Levels, TableOfAllSixty) {
    // One level's expected values. The kinds rise from 12 to 42 over the table, and for the same
    // layout more kinds go with a lower target: the garden falls from 119 to 91.
    struct Row {
        std::string_view layout;
        int tiles;
        int kinds;
        int target;
    };
    // name and seed follow from the index; the rest is the published table
    const Row table[LEVEL_COUNT] = {
        {"garden", 54, 12, 119},    {"tower", 54, 13, 118},    {"diamond", 80, 13, 174},   {"heart", 66, 14, 143},
        {"butterfly", 86, 14, 186}, {"pyramid", 120, 15, 258}, {"cross", 86, 15, 184},     {"bridge", 112, 16, 238},
        {"fortress", 84, 16, 178},  {"turtle", 174, 17, 367},  {"garden", 54, 17, 113},    {"bridge", 112, 18, 234},
        {"butterfly", 86, 18, 179}, {"tower", 54, 19, 112},    {"fortress", 84, 19, 173},  {"pyramid", 120, 20, 246},
        {"diamond", 80, 20, 163},   {"turtle", 174, 21, 353},  {"cross", 86, 21, 173},     {"heart", 66, 22, 132},
        {"garden", 54, 22, 108},    {"bridge", 112, 23, 222},  {"butterfly", 86, 23, 170}, {"tower", 54, 24, 106},
        {"fortress", 84, 24, 164},  {"pyramid", 120, 25, 233}, {"diamond", 80, 25, 155},   {"turtle", 174, 26, 335},
        {"cross", 86, 26, 165},     {"heart", 66, 27, 126},    {"garden", 54, 27, 102},    {"bridge", 112, 28, 211},
        {"butterfly", 86, 28, 161}, {"tower", 54, 29, 101},    {"fortress", 84, 29, 156},  {"pyramid", 120, 30, 221},
        {"diamond", 80, 30, 147},   {"turtle", 174, 31, 317},  {"cross", 86, 31, 156},     {"heart", 66, 32, 119},
        {"garden", 54, 32, 97},     {"bridge", 112, 33, 200},  {"butterfly", 86, 33, 152}, {"tower", 54, 34, 95},
        {"fortress", 84, 34, 147},  {"pyramid", 120, 35, 209}, {"diamond", 80, 35, 139},   {"turtle", 174, 36, 300},
        {"cross", 86, 36, 147},     {"heart", 66, 37, 112},    {"garden", 54, 37, 91},     {"bridge", 112, 38, 188},
        {"butterfly", 86, 38, 144}, {"tower", 54, 39, 90},     {"fortress", 84, 39, 139},  {"pyramid", 120, 40, 197},
        {"diamond", 80, 40, 130},   {"turtle", 174, 41, 282},  {"cross", 86, 41, 138},     {"heart", 66, 42, 106},
    };
    for (int i = 0; i < LEVEL_COUNT; ++i) {
        const LevelDef def = levelDef(i);
        const Row& row = table[i];
        // The index is added to each failure message below, as the checks themselves do not name
        // the level.
        SCOPED_TRACE(i);
        EXPECT_EQ(def.index, i);
        EXPECT_EQ(def.layout->id, row.layout);
        EXPECT_EQ(tileCount(*def.layout), row.tiles);
        EXPECT_EQ(def.kinds, row.kinds);
        EXPECT_EQ(def.target, row.target);
        // Counting from i + 1 keeps the first level's seed from being 0; the last one is 60 times
        // 7919, or 475140.
        EXPECT_EQ(def.seed, 7919u * static_cast<std::uint32_t>(i + 1));
    }
    EXPECT_EQ(levelDef(0).name, "Jade Garden 1");
    // Names number the levels in groups of twelve, so index 11 ends one group and index 12 starts
    // the next at 1.
    EXPECT_EQ(levelDef(11).name, "Jade Garden 12");
    EXPECT_EQ(levelDef(12).name, "River Temple 1");
    EXPECT_EQ(levelDef(59).name, "Dragon Peak 12");
    EXPECT_EQ(levelDef(59).seed, 475140u);
}

TEST(Levels, IndexesOutsideTheTableGiveTheNearestLevel) {
    struct Case {
        int asked;
        int given;
    };
    // Both edges are tried one step outside and at the limits of int, where arithmetic on the
    // index before it is bounded could overflow.
    const Case cases[] = {
        {-1, 0},
        {std::numeric_limits<int>::min(), 0},
        {LEVEL_COUNT, LEVEL_COUNT - 1},
        {std::numeric_limits<int>::max(), LEVEL_COUNT - 1},
    };
    for (const Case& c : cases) {
        const LevelDef def = levelDef(c.asked);
        const LevelDef nearest = levelDef(c.given);
        EXPECT_EQ(def.index, c.given) << c.asked;
        EXPECT_EQ(def.layout, nearest.layout) << c.asked;
        EXPECT_EQ(def.kinds, nearest.kinds) << c.asked;
        EXPECT_EQ(def.target, nearest.target) << c.asked;
        EXPECT_EQ(def.seed, nearest.seed) << c.asked;
        EXPECT_EQ(def.name, nearest.name) << c.asked;
    }
}

TEST(Levels, OpenLevelsAndStarTotal) {
    EXPECT_EQ(starTotal({}), 0);
    EXPECT_TRUE(levelOpen({}, 0));
    EXPECT_FALSE(levelOpen({}, 1));
    // Level 1 has an entry with no stars, which must count the same as no entry when the next
    // level is opened. The total is 3 + 0 + 1 + 2.
    const StarMap stars = {{0, 3}, {1, 0}, {11, 1}, {30, 2}};
    EXPECT_EQ(starTotal(stars), 6);
    struct Case {
        int index;
        bool open;
    };
    // A level is open if the one before it has at least one star, and level 0 is open from the
    // start. Level 11 stays closed in spite of its own star because level 10 has none, while that
    // star opens level 12.
    for (const Case c : {Case{0, true}, {1, true}, {2, false}, {11, false}, {12, true}, {13, false}, {31, true}})
        EXPECT_EQ(levelOpen(stars, c.index), c.open) << c.index;
}

TEST(Levels, RestartSeedsWrapAt32Bits) {
    EXPECT_EQ(restartSeed(7919, 0), 7919u);
    EXPECT_EQ(restartSeed(7919, 1), 7919u + 104729u);
    // The sum is 5236925140, which passes 2^32 and wraps to 941957844. The expected value is
    // worked out in 64 bits and reduced afterwards, so it does not rely on the wrapping it checks.
    EXPECT_EQ(restartSeed(475140, 50000),
              static_cast<std::uint32_t>((475140ull + 104729ull * 50000ull) % (1ull << 32)));
}

TEST(Daily, SeedLayoutAndBoardOfADay) {
    // A fixed number, because every machine must give the same board for the same day.
    EXPECT_EQ(dailySeed("2025-01-01"), 2869255187u);
    EXPECT_EQ(dailyLayout("2025-01-01").id, "heart");
    const Board board = dealDaily("2025-01-01");
    EXPECT_EQ(board.daily, "2025-01-01");
    // A daily board belongs to no level, which -1 stands for.
    EXPECT_EQ(board.level, -1);
    EXPECT_EQ(board.seed, 2869255187u);
    const Board again = dealDaily("2025-01-01");
    EXPECT_EQ(board.tiles(), again.tiles());
    // Daily boards use the plain kinds below 34, without flowers or seasons.
    for (const Tile& t : board.tiles()) EXPECT_LT(t.kind, 34);
    EXPECT_NE(dailySeed("2025-01-02"), dailySeed("2025-01-01"));
}
