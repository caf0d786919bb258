/*
 * Checks how a saved theme id and two optional looks combine into the theme shown. Null stands for
 * no look; a tile look replaces the face and edge colours, a table look the table colours, while
 * name and stars stay with the saved theme. Expected values come from THEMES by index, so the
 * tests depend on its order.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "effective_theme.hpp"

using namespace tessmoor;
using view::effectiveTheme;
using view::Look;
using view::THEMES;

namespace {

// Ties the fields by reference so that one comparison covers the record; with a temporary theme
// the result must be used within the same expression.
auto fields(const view::Theme& t) { return std::tie(t.id, t.name, t.stars, t.face, t.edge, t.table); }

const Look AURORA_TILES = {"aurora-tiles", {"#123456", "#0a1b2c", "#e0f0ff", "#ff00aa", "#c8e8ff"}};
const Look DUNE_TABLE = {"dune-table", {"#8a6a3a", "#3a2a10", "#f0e0c0", "#ffaa00", "#fff0d0"}};

}  // namespace

TEST(EffectiveTheme, WithoutLooksIsTheSavedThemeRecord) {
    for (const view::Theme& theme : THEMES)
        EXPECT_EQ(fields(effectiveTheme(theme.id, nullptr, nullptr)), fields(theme));
}

TEST(EffectiveTheme, AnUnknownSavedIdShowsIvory) {
    EXPECT_EQ(fields(effectiveTheme("emerald", nullptr, nullptr)), fields(THEMES[0]));
    EXPECT_EQ(fields(effectiveTheme("", nullptr, nullptr)), fields(THEMES[0]));
    // The fallback comes before the id is put together, so it ends in ivory and not in emerald.
    EXPECT_EQ(effectiveTheme("emerald", &AURORA_TILES, nullptr).id, "pm-aurora-tiles-ivory");
}

TEST(EffectiveTheme, ATableLookKeepsTheThemesTileColours) {
    const view::Theme& jade = THEMES[1];
    const view::Theme theme = effectiveTheme("jade", nullptr, &DUNE_TABLE);
    EXPECT_EQ(theme.id, "pm-jade-dune-table");
    EXPECT_EQ(theme.name, "Jade");
    EXPECT_EQ(theme.stars, 20);
    EXPECT_EQ(theme.face, jade.face);
    EXPECT_EQ(theme.edge, jade.edge);
    EXPECT_EQ(theme.table, (std::array<std::string, 2>{"#8a6a3a", "#3a2a10"}));
}

TEST(EffectiveTheme, ATileLookRecoloursFacesAndSides) {
    const view::Theme theme = effectiveTheme("night", &AURORA_TILES, nullptr);
    EXPECT_EQ(theme.id, "pm-aurora-tiles-night");
    // The faces take the look's third and fifth colours, the edge its first.
    EXPECT_EQ(theme.face, (std::array<std::string, 2>{"#e0f0ff", "#c8e8ff"}));
    EXPECT_EQ(theme.edge, "#123456");
    EXPECT_EQ(theme.table, THEMES[2].table);
    EXPECT_EQ(theme.name, "Night");
}

TEST(EffectiveTheme, BothLooksNameBothInTheId) {
    const view::Theme theme = effectiveTheme("gold", &AURORA_TILES, &DUNE_TABLE);
    EXPECT_EQ(theme.id, "pm-aurora-tiles-dune-table");
    EXPECT_EQ(theme.edge, "#123456");
    EXPECT_EQ(theme.table[0], "#8a6a3a");
    EXPECT_EQ(theme.stars, 140);
}
