#pragma once

#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "meta/looks_catalogue.hpp"
#include "meta/panel_markup.hpp"
#include "meta/season_track.hpp"

// A handmade controller state for the panels' markup: this game's slots,
// the built-in calendar's catalogue and an active season of its choice.
namespace panel_scene {

using namespace tessmoor::meta;

inline const std::vector<SlotSpec> SLOTS = {{"tiles", "Tiles", "tile set"}, {"table", "Tables", "table"}};
inline const std::vector<LookItem> CATALOGUE = buildCatalogue(SLOTS, BUILTIN_SEASONS.seasons);

inline HostSpec thisGame() {
    HostSpec host;
    host.game = "tessmoor";
    host.title = "tessmoor";
    host.slots = SLOTS;
    return host;
}

inline ActiveSeason running(std::string_view id, int daysLeft) {
    const Season& season = *findSeason(BUILTIN_SEASONS, id);
    return {season, season.id + "-2027", "2027-09-01", "2027-11-30", 91, daysLeft};
}

struct Scene {
    HostSpec host = thisGame();
    MetaState state;
    std::optional<ActiveSeason> season = running("autumn", 12);
    std::vector<TrackTier> track = buildTrack(*season, SLOTS, std::nullopt);
    long long points = 0;
    std::vector<ClaimRef> claimable;
    bool giftReady = false;
    std::optional<NextEvent> next;
    std::string shopTab = "looks";
    std::optional<std::string> key;

    void endSeason() {
        season.reset();
        track.clear();
    }
    SeasonProgress& progress() { return state.seasons[season->key]; }
    PanelView view() const {
        return {host, state, season, track, CATALOGUE, points, claimable, giftReady, next, shopTab, key};
    }
};

inline std::size_t occurrences(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// The control carrying this action and argument: its classes and content;
// none when the markup has no such control.
struct Control {
    std::string classes;
    std::string content;
};

inline std::optional<Control> control(const std::string& html, const std::string& act, const std::string& arg = "") {
    const std::string argument = arg.empty() ? "" : " data-arg=\"" + arg + "\"";
    const std::regex pattern("<button class=\"([^\"]*)\"[^>]* data-pm=\"" + act + "\"" + argument +
                             "[^>]*>(.*?)</button>");
    std::smatch match;
    if (!std::regex_search(html, match, pattern)) return std::nullopt;
    return Control{match[1], match[2]};
}

// The markup of the card that shows the item, up to the next card.
inline std::string card(const std::string& html, std::string_view id) {
    const std::size_t at = html.find("data-pm-paint=\"item:" + std::string(id) + "\"");
    if (at == std::string::npos) return "";
    return html.substr(at, html.find("class=\"pm-card", at) - at);
}

}  // namespace panel_scene
