#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "layouts.hpp"

namespace tessmoor {

inline constexpr std::array<std::string_view, 5> CHAPTERS = {"Jade Garden", "River Temple", "Lantern Town",
                                                             "Cloud Palace", "Dragon Peak"};
inline constexpr int LEVELS_PER_CHAPTER = 12;
inline constexpr int LEVEL_COUNT = static_cast<int>(CHAPTERS.size()) * LEVELS_PER_CHAPTER;
inline constexpr std::array<int, LAYOUT_COUNT> LAYOUT_ORDER = {0, 1, 2, 7, 4, 3, 5, 6, 8, 9};

struct LevelDef {
    int index;
    const Layout* layout;
    int kinds;
    int target;  // seconds
    std::uint32_t seed;
    std::string name;
};

// Best stars earned per level index; a level never cleared has no entry.
using StarMap = std::map<int, int>;

// An index outside 0..LEVEL_COUNT-1 gives the nearest level, whose index
// the record carries.
LevelDef levelDef(int index);
bool levelOpen(const StarMap& stars, int index);
int starTotal(const StarMap& stars);

// The deal seed of a level after its restart counter reached `restarts`.
std::uint32_t restartSeed(std::uint32_t levelSeed, std::uint32_t restarts);

}  // namespace tessmoor
