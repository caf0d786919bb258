#include <gtest/gtest.h>

#include "level_difficulty.hpp"

using namespace tessmoor;

// The written-down table must be what the plays give: a change to the deal,
// the levels or the autoplayer shows here first (`tessmoor-cli difficulty`
// prints the new table).
TEST(LevelDifficulty, TheTableHoldsWhatThePlaysGive) {
    for (const int level : {0, 24, 41})
        EXPECT_EQ(LEVEL_CLEAN_CLEARS[static_cast<std::size_t>(level)], cleanClearPercent(level)) << level;
}

TEST(LevelDifficulty, NamesBySteps) {
    const std::pair<int, std::string_view> cases[] = {
        {100, "Easy"}, {60, "Easy"}, {59, "Medium"},    {40, "Medium"},
        {39, "Hard"},  {20, "Hard"}, {19, "Very hard"}, {0, "Very hard"},
    };
    for (const auto& [percent, name] : cases) EXPECT_EQ(difficultyName(percent), name) << percent;
}
