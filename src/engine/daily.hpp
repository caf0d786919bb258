#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "board.hpp"

namespace tessmoor {

inline constexpr int DAILY_KINDS = 30;

// day is a local date as "YYYY-MM-DD".
std::uint32_t dailySeed(std::string_view day);
const Layout& dailyLayout(std::string_view day);
Board dealDaily(std::string_view day);

// Whether a board is a daily puzzle: it carries a non-empty day.
inline bool isDaily(const Board& board) { return board.daily && !board.daily->empty(); }

}  // namespace tessmoor
