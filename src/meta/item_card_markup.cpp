/*
 * Builds the card of one look: its preview, name, note and a single control. itemCardHtml works
 * out ownership and use first and hands both on, so the card's classes and its control agree. The
 * control carries an action word and an argument, which MetaController::onAction turns into a
 * change of the store.
 */
#include <algorithm>
#include <array>

#include "meta/panel_markup.hpp"
#include "meta/panel_parts.hpp"

namespace tessmoor::meta {

using markup::element;
using markup::escapeText;

namespace {

bool inUse(const MetaState& state, const LookItem& item) {
    const auto entry = std::find_if(state.eq.begin(), state.eq.end(),
                                    [&item](const auto& slotItem) { return slotItem.first == item.slot; });
    const bool equipped = entry != state.eq.end() && entry->second == item.id;
    // An effect also counts as in use when it is the state's fx choice, whatever the slot's entry
    // says.
    return equipped || (item.slot == "fx" && state.fx == item.id);
}

// A look the active season's track or pass gives away while it runs.
bool seasonReward(const LookItem& item, const std::optional<ActiveSeason>& active) {
    static constexpr std::array<std::string_view, 3> SEASON_STYLES = {"season", "night", "deluxe"};
    const bool seasonStyle = std::find(SEASON_STYLES.begin(), SEASON_STYLES.end(), item.style) != SEASON_STYLES.end();
    return seasonStyle && active && item.season == active->season.id;
}

// Shows the gem icon and the price; screen readers hear what it buys.
std::string price(const LookItem& item) {
    // An item without a price, such as a deluxe or supporter look, gets no buy button.
    if (!item.gems) return "";
    const std::string gems = std::to_string(*item.gems);
    const std::string label = "Buy " + item.name + " for " + markup::countOf(gems, *item.gems, "gem", "gems");
    return parts::control(
        {.classes = "pm-small", .act = "buy", .arg = item.id, .markup = parts::gemIcon() + gems, .label = label});
}

std::string cardControl(const LookItem& item, const PanelView& v, bool owned, bool using_) {
    // The order of these tests matters: an owned reward of the running season must offer "Use",
    // not the caption. Taking off passes the slot, putting on the item's id, as unequipSlot and
    // findItem expect.
    if (using_) return parts::smallButton("unequip", item.slot, "Using", true);
    if (owned) return parts::smallButton("equip", item.id, "Use");
    if (seasonReward(item, v.season)) return element("small", "pm-caption", "Season reward");
    return price(item);
}

std::string cardClasses(bool owned, bool using_) {
    std::string classes = "pm-card";
    if (owned) classes += " pm-owned";
    if (using_) classes += " pm-using";
    return classes;
}

}  // namespace

std::string itemCardHtml(const LookItem& item, const PanelView& v) {
    const bool owned = parts::owns(v.state, item.id);
    // A recorded look the player does not own is not shown as in use, the rule equipped() keeps
    // too.
    const bool using_ = owned && inUse(v.state, item);
    const std::string note = item.note && !owned ? markup::textElement("small", "pm-note", *item.note) : "";
    return element("div", cardClasses(owned, using_),
                   parts::preview(parts::itemPaint(item.id), 96, "pm-cv pm-cv96") + "<b>" + escapeText(item.name) +
                       "</b>" + note + cardControl(item, v, owned, using_));
}

}  // namespace tessmoor::meta
