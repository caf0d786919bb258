/*
 * Derives each level from its index alone, so no level records are stored. Layout, kinds, target
 * time and seed all follow from the clamped index, and stars decide which levels are open.
 */
#include "levels.hpp"

#include <algorithm>
#include <cmath>

namespace tessmoor {

namespace {

constexpr std::uint32_t LEVEL_SEED_STEP = 7919;
constexpr std::uint32_t RESTART_SEED_STEP = 104729;

int roundHalfUp(double value) { return static_cast<int>(std::floor(value + 0.5)); }

const Layout& levelLayout(int index) {
    // Stepping by 7, which shares no factor with 10, visits every layout once in any ten levels in
    // a row: index 10 gives order 0, index 11 gives 7.
    const int order = index < LAYOUT_COUNT ? index : (index * 7) % LAYOUT_COUNT;
    return LAYOUTS[static_cast<std::size_t>(LAYOUT_ORDER[static_cast<std::size_t>(order)])];
}

}  // namespace

LevelDef levelDef(int asked) {
    const int index = std::clamp(asked, 0, LEVEL_COUNT - 1);
    const Layout& layout = levelLayout(index);
    const double p = static_cast<double>(index) / (LEVEL_COUNT - 1);
    const std::string chapter(CHAPTERS[static_cast<std::size_t>(index / LEVELS_PER_CHAPTER)]);
    // Kinds rise from 12 to 42 while the time per tile falls from 2.2 to 1.6 seconds.
    return {
        index,
        &layout,
        std::min(42, roundHalfUp(12 + p * 30)),
        roundHalfUp(tileCount(layout) * (2.2 - p * 0.6)),
        LEVEL_SEED_STEP * static_cast<std::uint32_t>(index + 1),
        chapter + " " + std::to_string(index % LEVELS_PER_CHAPTER + 1),
    };
}

bool levelOpen(const StarMap& stars, int index) {
    if (index == 0) return true;
    const auto previous = stars.find(index - 1);
    return previous != stars.end() && previous->second > 0;
}

int starTotal(const StarMap& stars) {
    int total = 0;
    for (const auto& [level, count] : stars) total += count;
    return total;
}

// Unsigned arithmetic wraps on overflow; zero restarts give the level's own seed.
std::uint32_t restartSeed(std::uint32_t levelSeed, std::uint32_t restarts) {
    return levelSeed + RESTART_SEED_STEP * restarts;
}

}  // namespace tessmoor
