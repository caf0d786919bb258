/*
 * Builds the season panel as HTML text from a PanelView, which it only reads. seasonPanelHtml
 * shows a plain notice without a season; otherwise seasonBody puts the hero with its progress bar
 * above the reward track, the buttons and the next event. Each row of the track compares the
 * season's points with its tier and looks up what the player's record says was claimed.
 */
#include <algorithm>

#include "meta/number_format.hpp"
#include "meta/panel_markup.hpp"
#include "meta/panel_parts.hpp"
#include "platform/shortest_decimal.hpp"

namespace tessmoor::meta {

using markup::element;
using markup::escapeText;

namespace {

// Measures the points against the last tier: 165 of 330 gives 0.5, and more than 330 stays at 1.
// The first check keeps back() off an empty track and the division off zero.
double trackFraction(const PanelView& v) {
    if (v.track.empty() || v.track.back().pts <= 0) return 0;
    return std::min(1.0, static_cast<double>(v.seasonPoints) / v.track.back().pts);
}

// The fraction is only written out as data-pm-fill; no width is set in this markup.
std::string progressBar(double fraction) {
    return "<div class=\"pm-progress\"><i class=\"pm-fill\"" +
           markup::attribute("data-pm-fill", platform::shortestDecimal(fraction)) + "></i></div>";
}

// The tagline and the game's title are escaped here because the functions they go to take markup
// as it is.
std::string hero(const PanelView& v, const ActiveSeason& active) {
    const std::string text =
        "<b>" + escapeText(active.season.tagline) + "</b>" +
        parts::smallLine(parts::daysLeft(active.daysLeft) + " · " + formatNumber(v.seasonPoints) + " season points") +
        progressBar(trackFraction(v)) +
        parts::smallLine("Play " + escapeText(v.host.title) +
                         " to earn points: finish games and levels, and claim your daily gift.");
    return element("div", "pm-hero",
                   parts::preview(parts::motifPaint(active.season.id), 88, "pm-cv pm-cv88") +
                       element("div", "pm-hero-text", text));
}

// One reward of a tier with what the player can do about it.
struct TierCell {
    // Refers to a reward inside the view's track, so a TierCell must not outlive the view.
    const Reward& reward;
    bool claimed;
    bool reached;
    std::string claimArg;
};

// Being claimed is tested before being reached, so a claimed reward keeps its tick and never shows
// a button. A reward neither claimed nor reached is shown alone.
std::string cell(const TierCell& c, const PanelView& v, std::string classes) {
    std::string control;
    if (c.claimed) {
        classes += " pm-claimed";
        control = "<i class=\"pm-tick\" aria-label=\"Claimed\"></i>";
    } else if (c.reached) {
        control = parts::smallButton("claim", c.claimArg, "Claim");
    }
    return element("div", classes, rewardHtml(c.reward, v.items) + control);
}

bool holds(const std::vector<int>& claimed, int index) {
    return std::find(claimed.begin(), claimed.end(), index) != claimed.end();
}

// The claim argument counts tiers from 0 and the shown number from 1: the first row shows "1" and
// its buttons carry "0:f" for the free reward and "0:p" for the premium one.
std::string tierRow(const PanelView& v, const SeasonProgress& progress, int index) {
    const TrackTier& tier = v.track[index];
    const bool reached = v.seasonPoints >= tier.pts;
    const std::string number = std::to_string(index);
    const std::string free = cell({tier.free, holds(progress.free, index), reached, number + ":f"}, v, "pm-cell");
    // A tier without a premium reward still gets an empty cell, so that each row has four children
    // like the head row.
    const std::string premium =
        tier.premium ? cell({*tier.premium, holds(progress.prem, index), reached, number + ":p"}, v, "pm-cell pm-prem")
                     : element("div", "pm-cell pm-empty", "");
    return element("div", reached ? "pm-tier pm-reached" : "pm-tier",
                   element("span", "pm-num", std::to_string(index + 1)) +
                       element("span", "pm-pts", std::to_string(tier.pts) + " pts") + free + premium);
}

std::string track(const PanelView& v, const ActiveSeason& active) {
    // Stands in for a season the record does not hold yet, so that the reference below has
    // something lasting to refer to and the state stays unchanged.
    static const SeasonProgress none;
    const auto found = v.state.seasons.find(active.key);
    const SeasonProgress& progress = found == v.state.seasons.end() ? none : found->second;
    std::string rows =
        element("div", "pm-tier pm-tier-head", "<span></span><span></span><span>Free</span><span>Season Pass</span>");
    for (int i = 0; i < static_cast<int>(v.track.size()); ++i) rows += tierRow(v, progress, i);
    return element("div", "pm-track", rows);
}

std::string nextEventLine(const std::optional<NextEvent>& next) {
    if (!next) return "";
    return parts::line("Next event: <b>" + escapeText(next->season.name) + "</b> in " + std::to_string(next->inDays) +
                       " days.");
}

std::string seasonBody(const PanelView& v, const ActiveSeason& active) {
    // Offered from two claimable rewards on, since it would save nothing for a single one.
    const std::string claimAll = v.claimable.size() > 1 ? parts::mainButton("claim-all", "Claim all rewards") : "";
    return hero(v, active) + track(v, active) + claimAll + nextEventLine(v.next) + parts::link("shop", "Open the shop");
}

}  // namespace

std::string seasonPanelHtml(const PanelView& v) {
    if (!v.season) return parts::panel("Seasons", v.state.gems, parts::line("No season is running right now."), false);
    // The season's name is not escaped here because panel() escapes its title; doing both would
    // show the escapes.
    return parts::panel(v.season->season.name + " season", v.state.gems, seasonBody(v, *v.season), true);
}

}  // namespace tessmoor::meta
