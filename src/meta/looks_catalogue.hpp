#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "meta/season_calendar.hpp"

// Which looks and effects exist for a calendar and the host's slots.
namespace tessmoor::meta {

struct ShopLook {
    const char* id;
    const char* name;
    const char* motif;
    long long gems;
    Palette palette;
};

inline const Palette GOLD = {"#e0a225", "#3a2606", "#fff4d6", "#ffe48a", "#fff1b8"};

inline const std::array<ShopLook, 4> SHOP_LOOKS = {{
    {"aurora", "Aurora", "star", 300, {"#3ad1b0", "#0e2a3a", "#e6fff8", "#8a7dff", "#b8fff0"}},
    {"candy", "Candy", "heart", 300, {"#ff8fc8", "#4a1f3e", "#fff0f8", "#7fd7ff", "#ffe0f2"}},
    {"midnight", "Midnight", "crescent", 400, {"#4a5bd6", "#0a0e26", "#e6e9ff", "#c9a8ff", "#9fb0ff"}},
    {"ember", "Ember", "sun", 400, {"#ff5a3c", "#2a0c06", "#ffe6dc", "#ffc23c", "#ff9a6b"}},
}};

// The same colours on a dark ground.
Palette nightPalette(const Palette& palette);

// Every season's looks and effects in calendar order, then the shop's looks,
// then the supporter looks and sparkle that every player owns.
std::vector<LookItem> buildCatalogue(const std::vector<SlotSpec>& slots, const std::vector<Season>& seasons);

// The first item with the id, or null.
const LookItem* findItem(const std::vector<LookItem>& catalogue, std::string_view id);

// The supporter items: one look per slot and the sparkle.
std::vector<std::string> supporterItemIds(const std::vector<SlotSpec>& slots);

}  // namespace tessmoor::meta
