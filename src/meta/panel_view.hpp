#pragma once

#include <optional>
#include <string>
#include <vector>

#include "meta/meta_state.hpp"
#include "meta/meta_store.hpp"
#include "meta/season_calendar.hpp"
#include "meta/season_track.hpp"

namespace tessmoor::meta {

// What the panels and the menu bar show, read from the controller's state.
struct PanelView {
    const HostSpec& host;
    const MetaState& state;
    const std::optional<ActiveSeason>& season;
    const std::vector<TrackTier>& track;  // empty without a season
    const std::vector<LookItem>& items;   // the catalogue
    long long seasonPoints;               // the active season's points, 0 without one
    std::vector<ClaimRef> claimable;      // in claimable order
    bool giftReady;                       // the daily gift waits to be claimed
    std::optional<NextEvent> next;        // the next event of the calendar
    std::string shopTab;                  // "looks", "season", "fx" or "key"
    std::optional<std::string> shownKey;  // the key's display form while the key is on
};

}  // namespace tessmoor::meta
