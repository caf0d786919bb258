#pragma once

#include <optional>
#include <vector>

#include "common/stored_json.hpp"
#include "meta/season_calendar.hpp"
#include "meta/season_track.hpp"

// The meta layer's values as JSON, for the tools and the debug view.
namespace tessmoor::meta {

// {"id","name","key","start","end","days","daysLeft"}, or null.
stored_json::Json activeSeasonJson(const std::optional<ActiveSeason>& active);
// [{"pts","free","premium"}], rewards as stored, a missing premium null.
stored_json::Json trackJson(const std::vector<TrackTier>& track);
// [{"id","slot","name","style","season","gems","note"}], absent fields null.
stored_json::Json catalogueJson(const std::vector<LookItem>& items);
// The calendar as a seasons file holds it.
stored_json::Json seasonsFileJson(const SeasonsFile& file);

}  // namespace tessmoor::meta
