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

}  // namespace tessmoor
