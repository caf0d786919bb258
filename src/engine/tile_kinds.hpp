#pragma once

#include <array>
#include <string_view>

namespace tessmoor {

// One entry of the tile catalogue. A tile on a board carries only the id.
struct TileKind {
    int id;
    std::string_view suit;   // "circle", "bamboo", "crown", "wind", "dragon", "flower", "season"
    int n;                   // number within the suit
    std::string_view group;  // "flower", "season", or empty when the kind has no group
};

inline constexpr int KIND_COUNT = 42;
inline constexpr int ORDINARY_KIND_COUNT = 34;
inline constexpr int FIRST_FLOWER = 34;
inline constexpr int FIRST_SEASON = 38;

namespace detail {
constexpr std::array<TileKind, KIND_COUNT> buildTileKinds() {
    // clang-format off
    struct SuitRange { std::string_view suit; int count; int firstN; std::string_view group; };
    constexpr SuitRange suits[] = {
        {"circle", 9, 1, ""}, {"bamboo", 9, 1, ""}, {"crown", 9, 1, ""},
        {"wind", 4, 0, ""},   {"dragon", 3, 0, ""},
        {"flower", 4, 0, "flower"}, {"season", 4, 0, "season"},
    };
    // clang-format on
    std::array<TileKind, KIND_COUNT> kinds{};
    int id = 0;
    for (const SuitRange& s : suits)
        for (int i = 0; i < s.count; ++i, ++id) kinds[id] = {id, s.suit, s.firstN + i, s.group};
    return kinds;
}
}  // namespace detail

inline constexpr std::array<TileKind, KIND_COUNT> TILE_KINDS = detail::buildTileKinds();

constexpr bool isKindId(int kind) { return kind >= 0 && kind < KIND_COUNT; }

// Same kind, or both flowers, or both seasons.
constexpr bool kindsMatch(int a, int b) {
    if (a == b) return true;
    if (!isKindId(a) || !isKindId(b)) return false;
    return !TILE_KINDS[a].group.empty() && TILE_KINDS[a].group == TILE_KINDS[b].group;
}

}  // namespace tessmoor
