#pragma once

#include <array>
#include <string_view>

namespace tessmoor::meta {

// One of pelmora's games, as the more-games row shows it.
struct MakerGame {
    std::string_view id;
    std::string_view title;
    std::string_view colour;  // its icon's colour; "" for the default
};

// Every pelmora game; each game leaves itself out of the row.
inline constexpr std::array<MakerGame, 6> MAKER_GAMES = {{
    {"tessmoor", "Mahjong solitaire", "#3ccf86"},
    {"quillet", "Daily crosswords", "#8a7dff"},
    {"marrowby", "Sudoku", "#2ea9d5"},
    {"brindle", "Word search", "#ff8f5a"},
    {"fennick", "Block puzzle", "#ffbf3c"},
    {"saltreach", "Match three", "#f28cb3"},
}};

}  // namespace tessmoor::meta
