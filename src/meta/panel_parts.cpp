/*
 * Builds the markup pieces that the panels share: buttons, gem counts, preview canvases, text
 * lines and the dialog frame. The buttons go through control(), which names the attribute that
 * carries their action. Parameters called `text` are escaped here, while those called `markup` go
 * in as they are, so callers must escape any plain text in them first.
 */
#include "meta/panel_parts.hpp"

#include <algorithm>

#include "meta/number_format.hpp"

namespace tessmoor::meta::parts {

using markup::attribute;
using markup::element;
using markup::escapeText;

// Takes the parts by value, so setting the attribute name leaves the caller's copy alone and
// overrides any name given there.
std::string control(markup::ButtonParts parts) {
    parts.actAttribute = "data-pm";
    return markup::button(parts);
}

std::string gemIcon() { return "<i class=\"pm-gem\" aria-hidden=\"true\"></i>"; }

std::string coinIcon() { return "<i class=\"pm-coin\" aria-hidden=\"true\"></i>"; }

// Needs the number as well as its shown form, because the spoken text adds a noun that depends on
// the count.
std::string spokenGems(std::string_view shown, long long gems) {
    return markup::shownAndSpoken("b", shown, markup::countOf(shown, gems, "gem", "gems"));
}

std::string gemPill(long long gems) {
    return "<span class=\"pm-pill\" title=\"Gems\">" + gemIcon() + spokenGems(formatNumber(gems), gems) + "</span>";
}

// The canvas comes out blank and square; `paint` only records what is to be drawn on it.
std::string preview(std::string_view paint, int size, std::string_view classes) {
    const std::string side = std::to_string(size);
    return "<canvas" + attribute("class", classes) + attribute("width", side) + attribute("height", side) +
           attribute("data-pm-paint", paint) + "></canvas>";
}

// The prefixes "motif:" and "item:" tell the two kinds of paint key apart, so whatever reads them
// must agree with both functions.
std::string motifPaint(std::string_view seasonId) { return "motif:" + std::string(seasonId); }

std::string itemPaint(std::string_view itemId) { return "item:" + std::string(itemId); }

// The dialog takes its accessible name from the heading through PANEL_TITLE_ID, so two panels in
// the page at once would share an id.
std::string panel(std::string_view text, long long gems, std::string_view markup, bool wide) {
    // The label gives the bare "×" a name that can be read out.
    const std::string close = control({.classes = "pm-x", .act = "close", .markup = "×", .label = "Close"});
    const std::string title = "<h2" + attribute("id", PANEL_TITLE_ID) + ">" + escapeText(text) + "</h2>";
    const std::string head = element("div", "pm-head", title + gemPill(gems) + close);
    return "<div" + attribute("class", wide ? "pm-panel pm-wide" : "pm-panel") +
           " role=\"dialog\" aria-modal=\"true\"" + attribute("aria-labelledby", PANEL_TITLE_ID) + ">" + head +
           std::string(markup) + "</div>";
}

std::string mainButton(std::string_view act, std::string_view text) {
    return control({.classes = "pm-main", .act = act, .markup = escapeText(text)});
}

// `markup` is not escaped, unlike the text of mainButton() and link(), so that a button can hold
// an icon.
std::string smallButton(std::string_view act, std::string arg, std::string markup, bool on) {
    return control({.classes = on ? "pm-small pm-on" : "pm-small",
                    .act = act,
                    .arg = std::move(arg),
                    .markup = std::move(markup)});
}

std::string link(std::string_view act, std::string_view text) {
    return control({.classes = "pm-link", .act = act, .markup = escapeText(text)});
}

std::string heading(std::string_view text) { return markup::textElement("h3", "pm-h", text); }

std::string line(std::string_view markup) { return element("p", "pm-sub", markup); }

std::string smallLine(std::string_view markup) { return element("p", "pm-sub pm-fine", markup); }

// Works on a bare state, for markup code that has no MetaStore at hand.
bool owns(const MetaState& state, std::string_view id) {
    return std::find(state.inv.begin(), state.inv.end(), id) != state.inv.end();
}

// Only 1 takes the singular; 0 gives "0 days left".
std::string daysLeft(int days) { return std::to_string(days) + (days == 1 ? " day left" : " days left"); }

}  // namespace tessmoor::meta::parts
