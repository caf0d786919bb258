#pragma once

#include <optional>
#include <string>
#include <vector>

#include "meta/reward.hpp"
#include "meta/season_calendar.hpp"

// The ten tiers of rewards a season's points unlock.
namespace tessmoor::meta {

struct TrackTier {
    int pts = 1;
    Reward free;
    std::optional<Reward> premium;
};

// The track of a season: tier points scaled by the season's length, looks
// of the host's first two slots, and coins when the host has a currency
// (its name), else gems.
std::vector<TrackTier> buildTrack(const ActiveSeason& season, const std::vector<SlotSpec>& slots,
                                  const std::optional<std::string>& coinName);

}  // namespace tessmoor::meta
