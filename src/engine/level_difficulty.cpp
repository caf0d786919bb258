/*
 * Measures how often the autoplayer clears a level's board without shuffling, and turns such a
 * share into a word. Measuring deals the board afresh for each play; the table holds shares as
 * constants. Naming takes a plain percentage, so it serves either source.
 */
#include "level_difficulty.hpp"

#include "autoplay.hpp"

namespace tessmoor {

namespace {

struct DifficultyStep {
    int leastPercent;  // of plays cleared without a shuffle
    std::string_view name;
};

constexpr DifficultyStep DIFFICULTY_STEPS[] = {
    {60, "Easy"},
    {40, "Medium"},
    {20, "Hard"},
    {0, "Very hard"},
};

}  // namespace

// One seeded source for all the plays, as `tessmoor-cli bot` draws.
int cleanClearPercent(int level, int plays, std::uint32_t seed) {
    const LevelDef def = levelDef(level);
    Rng rng(seed);
    // Captured by reference so that the draws run on from play to play; the deal itself is the
    // same each time.
    const RandomSource source = [&rng] { return rng.next(); };
    int clean = 0;
    for (int play = 0; play < plays; ++play) {
        Board board(*def.layout, def.seed, def.kinds);
        const BotResult result = botPlay(board, source);
        if (result.won && result.shuffles == 0) ++clean;
    }
    return plays > 0 ? clean * 100 / plays : 0;
}

// clang-format off
const std::array<int, LEVEL_COUNT> LEVEL_CLEAN_CLEARS = {
     61, 100,  93,  53,  50,  93,  96,  87,  69,  98,
    100,  92, 100, 100,  74,  93,  74,  91,  81,  51,
    100, 100, 100, 100,   4,  35,  55,  99,  49, 100,
    100, 100, 100, 100,  71,  93, 100,  95, 100, 100,
    100,  30,  78, 100, 100, 100, 100,  98, 100, 100,
    100, 100, 100, 100, 100,  85, 100,  89,  70, 100,
};
// clang-format on

std::string_view difficultyName(int percent) {
    // The steps must stay in falling order because the first match wins: 59 misses 60 and stops at
    // 40, "Medium".
    for (const DifficultyStep& step : DIFFICULTY_STEPS)
        if (percent >= step.leastPercent) return step.name;
    // Only a negative percentage gets here.
    return DIFFICULTY_STEPS[std::size(DIFFICULTY_STEPS) - 1].name;
}

}  // namespace tessmoor
