/*
 * Builds the meta layer's bar for the menu: the active season's button, if a season runs, above a
 * row with the daily gift, the shop and the gem count. The three buttons carry the words season,
 * daily and shop, which the controller takes both as actions and as the names of the panels to
 * open.
 */
#include "meta/panel_markup.hpp"
#include "meta/panel_parts.hpp"

namespace tessmoor::meta {

using markup::element;
using markup::escapeText;

namespace {

std::string claimBadge(std::size_t claimable) {
    // With nothing to claim there is no badge at all, rather than a zero.
    if (claimable == 0) return "";
    const std::string number = std::to_string(claimable);
    return element("span", "pm-badge",
                   markup::shownAndSpoken(
                       "span", number,
                       markup::countOf(number, static_cast<long long>(claimable), "reward ready", "rewards ready")));
}

std::string seasonButton(const ActiveSeason& active, std::size_t claimable) {
    const Season& season = active.season;
    const std::string text =
        element("span", "pm-season-text",
                "<b>" + escapeText(season.name) + "</b><small>" +
                    escapeText(season.tagline + " · " + parts::daysLeft(active.daysLeft)) + "</small>");
    return parts::control(
        {.classes = "pm-season",
         .act = "season",
         .markup = parts::preview(parts::motifPaint(season.id), 44, "pm-cv pm-cv44") + text + claimBadge(claimable)});
}

// The button works whether or not a gift is ready; readiness only adds the class and the dot.
std::string giftButton(bool ready) {
    const std::string dot = ready ? "<span class=\"pm-dot\"></span>" : "";
    return parts::control({.classes = ready ? "pm-bar-btn pm-ready" : "pm-bar-btn",
                           .act = "daily",
                           .markup = "<i class=\"pm-ico-gift\" aria-hidden=\"true\"></i>Daily gift" + dot});
}

std::string shopButton() {
    return parts::control(
        {.classes = "pm-bar-btn", .act = "shop", .markup = "<i class=\"pm-ico-bag\" aria-hidden=\"true\"></i>Shop"});
}

}  // namespace

std::string menuBarHtml(const PanelView& v) {
    // The claimable rewards are counted only for a running season, so without one the bar is just
    // the row.
    const std::string season = v.season ? seasonButton(*v.season, v.claimable.size()) : "";
    const std::string row =
        element("div", "pm-bar-row", giftButton(v.giftReady) + shopButton() + parts::gemPill(v.state.gems));
    return element("div", "pm-bar", season + row);
}

}  // namespace tessmoor::meta
