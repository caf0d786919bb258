/*
 * Hashes the day's text into one number that both seeds the deal and, modulo LAYOUT_COUNT, picks
 * the layout.
 */
#include "daily.hpp"

namespace tessmoor {

std::uint32_t dailySeed(std::string_view day) { return hashString("tessmoor-daily-" + std::string(day)); }

const Layout& dailyLayout(std::string_view day) { return LAYOUTS[dailySeed(day) % LAYOUT_COUNT]; }

Board dealDaily(std::string_view day) {
    Board board(dailyLayout(day), dailySeed(day), DAILY_KINDS);
    board.daily = std::string(day);
    return board;
}

}  // namespace tessmoor
