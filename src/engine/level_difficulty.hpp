#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "levels.hpp"

namespace tessmoor {

// How hard a level is, from the autoplayer's seeded plays of its board: the
// share, in per cent, of the plays that clear it without a shuffle.
inline constexpr int DIFFICULTY_PLAYS = 100;
inline constexpr std::uint32_t DIFFICULTY_SEED = 1;
int cleanClearPercent(int level, int plays = DIFFICULTY_PLAYS, std::uint32_t seed = DIFFICULTY_SEED);

// Every level's share, measured once with the plays and seed above and
// written down here (`tessmoor-cli difficulty` measures them again), so that
// the game never plays a board to know how hard it is.
extern const std::array<int, LEVEL_COUNT> LEVEL_CLEAN_CLEARS;

// The word the level select shows for a share.
std::string_view difficultyName(int cleanClearPercent);

}  // namespace tessmoor
