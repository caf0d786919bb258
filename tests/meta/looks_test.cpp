/*
 * Checks the catalogue of looks built from the game's slots and the built-in calendar: its size
 * and order, the texts and prices of single items, how their palettes come from a season's, and
 * what equipped looks do to the board's theme. One catalogue serves the tests, and item() finds
 * entries in it by id.
 */
#include <gtest/gtest.h>

#include "app/look_slots.hpp"
#include "effective_theme.hpp"
#include "meta/looks_catalogue.hpp"

using namespace tessmoor;
using namespace tessmoor::meta;

namespace {

const std::vector<LookItem> CATALOGUE = buildCatalogue(app::LOOK_SLOTS, BUILTIN_SEASONS.seasons);

const LookItem& item(std::string_view id) {
    const LookItem* found = findItem(CATALOGUE, id);
    // Reports the id that is missing. An ASSERT would not compile here, as it returns without a
    // value.
    EXPECT_NE(found, nullptr) << id;
    return *found;
}

}  // namespace

TEST(LooksCatalogue, HoldsEveryItemForThisGamesSlotsAndCalendar) {
    // Nine seasons of eight items make 72. The other 11 belong to no season: eight from index 72
    // and three supporter looks from 80. An empty calendar leaves just those 11.
    EXPECT_EQ(CATALOGUE.size(), 83u);
    const std::vector<std::string> firstIds = {"winter-tiles", "winter-tiles-night", "winter-tiles-deluxe",
                                               "winter-table", "winter-table-night", "winter-table-deluxe",
                                               "fx-winter",    "fx-winter-gold"};
    for (std::size_t i = 0; i < firstIds.size(); ++i) EXPECT_EQ(CATALOGUE[i].id, firstIds[i]);
    EXPECT_EQ(CATALOGUE[72].id, "aurora-tiles");
    EXPECT_EQ(CATALOGUE[80].id, "supporter-tiles");
    EXPECT_EQ(CATALOGUE[82].id, "fx-supporter");
    EXPECT_EQ(buildCatalogue(app::LOOK_SLOTS, {}).size(), 11u);
}

TEST(LooksCatalogue, NamesPricesAndNotesItems) {
    // No value in gems means that the item has no gem price, as with the season pass and supporter
    // rows.
    const struct {
        const char* id;
        const char* name;
        const char* style;
        std::optional<long long> gems;
        std::optional<std::string> note;
    } cases[] = {
        {"winter-tiles", "Winter tile set", "season", 350, "Winter reward"},
        {"winter-table-night", "Winter night table", "night", 350, "Winter reward"},
        {"halloween-tiles-deluxe", "Halloween deluxe tile set", "deluxe", std::nullopt, "Halloween Season Pass"},
        {"fx-newyear-gold", "Golden new year effect", "deluxe", std::nullopt, "New Year Season Pass"},
        {"fx-autumn", "Autumn effect", "season", 250, "Keep this season's effect all year"},
        {"candy-table", "Candy table", "shop", 300, std::nullopt},
        {"ember-tiles", "Ember tile set", "shop", 400, std::nullopt},
        {"supporter-tiles", "Supporter tile set", "supporter", std::nullopt, std::nullopt},
        {"fx-supporter", "Supporter sparkle", "supporter", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const LookItem& look = item(c.id);
        EXPECT_EQ(look.name, c.name);
        EXPECT_EQ(look.style, c.style) << c.id;
        EXPECT_EQ(look.gems, c.gems) << c.id;
        EXPECT_EQ(look.note, c.note) << c.id;
    }
}

TEST(LooksCatalogue, ChangesOnlyTheGoldColoursOfDeluxeAndGoldenItems) {
    // The expected palettes start as copies of the season's, so they differ just in the gold
    // colours set below.
    const Palette& season = item("spring-tiles").palette;
    Palette deluxe = season, golden = season;
    deluxe.accent = "#ffe48a";
    golden.base = "#e0a225";
    golden.accent = "#ffe48a";
    EXPECT_EQ(item("spring-tiles-deluxe").palette.accent, deluxe.accent);
    EXPECT_EQ(item("spring-tiles-deluxe").palette.base, season.base);
    EXPECT_EQ(item("fx-spring-gold").palette.base, golden.base);
    EXPECT_EQ(item("fx-spring-gold").palette.light, season.light);
    const Palette night = item("spring-table-night").palette;
    // Night moves the season's colours along: its deep becomes the base, and its base becomes the
    // light.
    EXPECT_EQ(night.base, season.deep);
    EXPECT_EQ(night.deep, "#05060c");
    EXPECT_EQ(night.light, season.base);
    EXPECT_EQ(item("supporter-table").palette.base, GOLD.base);
}

TEST(LooksCatalogue, AnEquippedLookChangesTheBoardsTheme) {
    const view::Theme own = view::effectiveTheme("ivory", nullptr, nullptr);
    const view::Theme winter = view::effectiveTheme("ivory", &item("winter-tiles"), &item("aurora-table"));
    // The id joins "pm-" with the ids of the tiles and the table, so another pair of looks gives
    // another theme id.
    EXPECT_EQ(winter.id, "pm-winter-tiles-aurora-table");
    EXPECT_NE(winter.id, own.id);
}
