/*
 * Builds the list of looks and effects from the calendar, the host's slots and the fixed shop
 * looks, and finds items in it by id. An item's id is put together from its season or shop look
 * and its slot, and the store's records name items by that id alone. A changed id pattern
 * therefore leaves recorded looks without an item, and supporterItemIds must follow the same
 * pattern as buildCatalogue. An item without a gem price cannot be bought.
 */
#include "meta/looks_catalogue.hpp"

#include <algorithm>
#include <cctype>

namespace tessmoor::meta {

namespace {

// The price of a season's plain and night looks. The item card shows it only while their season is
// not the active one; until then it calls them a season reward.
constexpr long long GEMS_LEFTOVER = 350;
constexpr long long GEMS_EFFECT = 250;
constexpr const char* GOLD_FRAME = "#ffe48a";
constexpr const char* GOLD_BASE = "#e0a225";

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Takes the palette by value, so the season's own colours stay as they are.
Palette withAccent(Palette palette, std::string accent) {
    palette.accent = std::move(accent);
    return palette;
}

// One item of a season; the season's own motif, id and reward note.
LookItem seasonItem(const Season& season, std::string id, std::string slot, std::string name, Palette palette,
                    std::string style, std::optional<long long> gems, std::string note) {
    // The fields are filled by position, so this order must match LookItem's. The season's id goes
    // in as well, because the card compares it with the active season to tell a reward from an
    // item for sale.
    return {std::move(id),  std::move(palette), std::move(slot), std::move(name),
            season.motif,   std::move(style),   season.id,       gems,
            std::move(note)};
}

// Adds three looks for one slot. A season "spring" and a slot "tile" give the ids spring-tile,
// spring-tile-night and spring-tile-deluxe; the first two have a price, the deluxe one has none
// and names the Season Pass in its note.
void addSeasonLooks(std::vector<LookItem>& items, const Season& season, const SlotSpec& slot) {
    const std::string id = season.id + "-" + slot.id;
    const std::string reward = season.name + " reward";
    items.push_back(
        seasonItem(season, id, slot.id, season.name + " " + slot.one, season.palette, "season", GEMS_LEFTOVER, reward));
    items.push_back(seasonItem(season, id + "-night", slot.id, season.name + " night " + slot.one,
                               nightPalette(season.palette), "night", GEMS_LEFTOVER, reward));
    items.push_back(seasonItem(season, id + "-deluxe", slot.id, season.name + " deluxe " + slot.one,
                               withAccent(season.palette, GOLD_FRAME), "deluxe", std::nullopt,
                               season.name + " Season Pass"));
}

void addSeasonEffects(std::vector<LookItem>& items, const Season& season) {
    Palette golden = withAccent(season.palette, GOLD_FRAME);
    golden.base = GOLD_BASE;
    items.push_back(seasonItem(season, "fx-" + season.id, "fx", season.name + " effect", season.palette, "season",
                               GEMS_EFFECT, "Keep this season's effect all year"));
    items.push_back(seasonItem(season, "fx-" + season.id + "-gold", "fx",
                               "Golden " + lowerCase(season.name) + " effect", golden, "deluxe", std::nullopt,
                               season.name + " Season Pass"));
}

LookItem plainItem(std::string id, std::string slot, std::string name, Palette palette, std::string motif,
                   std::string style, std::optional<long long> gems) {
    return {std::move(id),    std::move(palette), std::move(slot), std::move(name),
            std::move(motif), std::move(style),   std::nullopt,    gems,
            std::nullopt};
}

}  // namespace

Palette nightPalette(const Palette& palette) {
    // The deep colour moves to the front and the base colour to third place, with a fixed
    // near-black between them; accent and glow are carried over.
    return {palette.deep, "#05060c", palette.base, palette.accent, palette.glow};
}

// Each season adds three looks per slot and two effects, each shop look one per slot, and the
// supporter set one per slot and the sparkle. Two seasons and three slots give 2 × (9 + 2) + 4 × 3
// + 3 + 1 = 38 items.
std::vector<LookItem> buildCatalogue(const std::vector<SlotSpec>& slots, const std::vector<Season>& seasons) {
    std::vector<LookItem> items;
    for (const Season& season : seasons) {
        for (const SlotSpec& slot : slots) addSeasonLooks(items, season, slot);
        addSeasonEffects(items, season);
    }
    for (const ShopLook& shop : SHOP_LOOKS)
        for (const SlotSpec& slot : slots)
            items.push_back(plainItem(std::string(shop.id) + "-" + slot.id, slot.id,
                                      std::string(shop.name) + " " + slot.one, shop.palette, shop.motif, "shop",
                                      shop.gems));
    for (const SlotSpec& slot : slots)
        items.push_back(plainItem("supporter-" + slot.id, slot.id, "Supporter " + slot.one, GOLD, "star", "supporter",
                                  std::nullopt));
    items.push_back(plainItem("fx-supporter", "fx", "Supporter sparkle", GOLD, "star", "supporter", std::nullopt));
    return items;
}

const LookItem* findItem(const std::vector<LookItem>& catalogue, std::string_view id) {
    const auto found =
        std::find_if(catalogue.begin(), catalogue.end(), [id](const LookItem& item) { return item.id == id; });
    // The pointer leads into the catalogue itself, so it holds only as long as that vector lives
    // and is not changed.
    return found == catalogue.end() ? nullptr : &*found;
}

std::vector<std::string> supporterItemIds(const std::vector<SlotSpec>& slots) {
    std::vector<std::string> ids;
    for (const SlotSpec& slot : slots) ids.push_back("supporter-" + slot.id);
    ids.emplace_back("fx-supporter");
    return ids;
}

}  // namespace tessmoor::meta
