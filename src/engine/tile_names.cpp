#include "tile_names.hpp"

#include <array>
#include <string_view>

#include "tile_kinds.hpp"

namespace tessmoor {

namespace {

// The word before the suit's name, by the kind's number, for the suits
// whose tiles carry no number: the flowers go by their petal colour.
struct SuitWords {
    std::string_view suit;
    std::array<std::string_view, 4> words;
};

// clang-format off
constexpr std::array<SuitWords, 4> WORDED_SUITS = {{
    {"wind",   {"East", "South", "West", "North"}},
    {"dragon", {"Red", "Green", "White", ""}},
    {"flower", {"Pink", "Violet", "Gold", "Orange"}},
    {"season", {"Spring", "Summer", "Autumn", "Winter"}},
}};
// clang-format on

std::string capitalised(std::string_view word) {
    std::string text(word);
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

}  // namespace

std::string tileName(int kind) {
    if (!isKindId(kind)) return "";
    const TileKind& k = TILE_KINDS[static_cast<std::size_t>(kind)];
    for (const SuitWords& s : WORDED_SUITS)
        if (s.suit == k.suit) return std::string(s.words.at(static_cast<std::size_t>(k.n))) + " " + std::string(k.suit);
    return capitalised(k.suit) + " " + std::to_string(k.n);
}

std::string tilesName(int kind) {
    const std::string one = tileName(kind);
    return one.empty() ? one : one + "s";
}

}  // namespace tessmoor
