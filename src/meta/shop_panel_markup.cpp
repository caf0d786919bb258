/*
 * Builds the shop panel's HTML from a PanelView: a row of tabs and the content of the one being
 * shown. A single table drives both the row and the content, so the two agree on which tabs exist.
 * Three of the tabs pass the same catalogue through one grid builder, each with its own tests, and
 * the key tab hands over to keyTabHtml. Nothing is kept between calls.
 */
#include <algorithm>
#include <array>
#include <functional>

#include "meta/panel_markup.hpp"
#include "meta/panel_parts.hpp"

namespace tessmoor::meta {

using markup::element;
using markup::escapeText;

namespace {

using ItemFilter = std::function<bool(const LookItem&)>;

// The cards of the catalogue's items that pass, in catalogue order.
std::string grid(const PanelView& v, const ItemFilter& shows) {
    // The test is called only inside this loop, so callers can pass lambdas that hold references
    // to their own locals.
    std::string cards;
    for (const LookItem& item : v.items)
        if (shows(item)) cards += itemCardHtml(item, v);
    return element("div", "pm-grid", cards);
}

bool isEffect(const LookItem& item) { return item.slot == "fx"; }

// False for every item when no season is active, and for an item that has no season, so callers
// need no test for either.
bool ofSeason(const LookItem& item, const std::optional<ActiveSeason>& active) {
    return active && item.season == active->season.id;
}

std::string looksTab(const PanelView& v) {
    std::string sections;
    for (const SlotSpec& slot : v.host.slots)
        sections += parts::heading(slot.name) + grid(v, [&](const LookItem& item) {
                        // Shop and supporter looks are listed for everyone; a look of another
                        // style appears only once the player owns it.
                        return item.slot == slot.id &&
                               (item.style == "shop" || item.style == "supporter" || parts::owns(v.state, item.id));
                    });
    return sections + parts::line(escapeText("Using a look replaces the one picked in the game. Tap \"Using\" to go "
                                             "back to it."));
}

std::string seasonTab(const PanelView& v) {
    // With no active season the first section goes, heading included. The second grid then lists
    // the looks of all seasons, since ofSeason holds for none.
    const std::string now =
        v.season ? parts::heading(v.season->season.name + " (now)") +
                       grid(v, [&](const LookItem& item) { return ofSeason(item, v.season) && !isEffect(item); })
                 : "";
    return now + parts::heading("From other seasons") +
           parts::line("Missed a season? Its looks come to the shop for gems when it ends.") +
           grid(v, [&](const LookItem& item) {
               // Deluxe looks are listed on this tab only while their own season is active,
               // through the first grid. Effects are left to their own tab.
               return item.season && !ofSeason(item, v.season) && !isEffect(item) && item.style != "deluxe";
           });
}

std::string fxSwitch(const std::string& choice) {
    // The option whose word equals the stored choice is marked as on; the word also goes out as
    // the control's argument.
    const auto option = [&choice](std::string_view word, std::string_view label) {
        return parts::control({.classes = choice == word ? "pm-tab pm-on" : "pm-tab",
                               .act = "fx",
                               .arg = std::string(word),
                               .markup = std::string(label)});
    };
    return element("div", "pm-switch", option("auto", "This season") + option("off", "Off"));
}

std::string fxTab(const PanelView& v) {
    return fxSwitch(v.state.fx) + parts::line("Effects fall gently over the game. Turn them off any time.") +
           grid(v, [&](const LookItem& item) {
               // Effects are listed whatever their season, except deluxe ones, which need theirs
               // to be the active season.
               return isEffect(item) && (item.style != "deluxe" || ofSeason(item, v.season));
           });
}

std::string keyTab(const PanelView& v) { return keyTabHtml(v.shownKey); }

struct ShopTab {
    std::string_view word;
    std::string_view label;
    // A plain function pointer, which lets the table below be constexpr; a builder must be
    // declared above the table.
    std::string (*content)(const PanelView&);
};

// The order here is the order on screen. Each word is compared with the view's shopTab and also
// forms the tab's element id, so it must be unique.
constexpr std::array<ShopTab, 4> SHOP_TABS = {{
    {"looks", "Looks", looksTab},
    {"season", "Seasons", seasonTab},
    {"fx", "Effects", fxTab},
    {"key", "My key", keyTab},
}};

// Shared by the tabs' aria-controls and the panel's id, which must be equal for the link between
// them to hold.
constexpr std::string_view TAB_PANEL_ID = "pm-tabpanel";

// Used for the tab's own id and the panel's aria-labelledby, so both sides get the same text:
// "looks" gives "pm-tab-looks".
std::string tabId(std::string_view word) { return "pm-tab-" + std::string(word); }

// A tab list as screen readers know it: only the shown tab takes Tab, the
// arrow keys go from one to the next.
std::string tabRow(const std::string& shown) {
    std::string tabs;
    for (const ShopTab& tab : SHOP_TABS) {
        // This one flag sets the class, aria-selected and tabindex together, so that what is seen
        // and what is announced cannot differ.
        const bool selected = tab.word == shown;
        const std::string id = tabId(tab.word);
        tabs += parts::control({.classes = selected ? "pm-tab pm-on" : "pm-tab",
                                .act = "tab",
                                .arg = std::string(tab.word),
                                .markup = std::string(tab.label),
                                .id = id,
                                .attributes = markup::attribute("role", "tab") +
                                              markup::attribute("aria-selected", selected ? "true" : "false") +
                                              markup::attribute("aria-controls", TAB_PANEL_ID) +
                                              markup::attribute("tabindex", selected ? "0" : "-1")});
    }
    return "<div class=\"pm-tabs\" role=\"tablist\" aria-label=\"Shop\">" + tabs + "</div>";
}

// Runs only the builder of the shown tab. A word that is not in the table gives no panel, and
// tabRow then marks no tab as selected.
std::string tabContent(const PanelView& v) {
    for (const ShopTab& tab : SHOP_TABS)
        if (tab.word == v.shopTab)
            return "<div" + markup::attribute("id", TAB_PANEL_ID) + " class=\"pm-tabpanel\" role=\"tabpanel\"" +
                   markup::attribute("aria-labelledby", tabId(tab.word)) + " tabindex=\"0\">" + tab.content(v) +
                   "</div>";
    return "";
}

}  // namespace

std::string shopPanelHtml(const PanelView& v) {
    return parts::panel("Shop", v.state.gems, tabRow(v.shopTab) + tabContent(v), true);
}

}  // namespace tessmoor::meta
