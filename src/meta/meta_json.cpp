/*
 * Turns seasons, reward tracks, looks and calendars into JSON by copying their fields; nothing
 * here reads JSON back. A missing optional becomes null and an empty list becomes [], so a reader
 * can tell the two apart.
 */
#include "meta/meta_json.hpp"

#include "meta/reward.hpp"

namespace tessmoor::meta {

namespace {

using stored_json::Json;

// Both branches are wrapped in Json because the conditional operator needs one common type for a
// value and null.
template <typename Value>
Json orNull(const std::optional<Value>& value) {
    return value ? Json(*value) : Json(nullptr);
}

Json paletteJson(const Palette& p) {
    return {{"base", p.base}, {"deep", p.deep}, {"light", p.light}, {"accent", p.accent}, {"glow", p.glow}};
}

// No dates give null, an empty list gives [], and one window from A to B gives [[A, B]].
Json datesJson(const std::optional<std::vector<DayWindow>>& dates) {
    if (!dates) return nullptr;
    Json windows = Json::array();
    for (const DayWindow& window : *dates) windows.push_back({window.start, window.end});
    return windows;
}

Json seasonJson(const Season& season) {
    return {{"id", season.id},           {"name", season.name},
            {"kind", season.kind},       {"from", orNull(season.from)},
            {"to", orNull(season.to)},   {"dates", datesJson(season.dates)},
            {"motif", season.motif},     {"particles", season.particles},
            {"tagline", season.tagline}, {"palette", paletteJson(season.palette)}};
}

}  // namespace

// Only the id and name are taken from the season itself; the other fields belong to this one
// occurrence of it.
Json activeSeasonJson(const std::optional<ActiveSeason>& active) {
    if (!active) return nullptr;
    return {{"id", active->season.id},     {"name", active->season.name}, {"key", active->key},
            {"start", active->start},      {"end", active->end},          {"days", active->days},
            {"daysLeft", active->daysLeft}};
}

Json trackJson(const std::vector<TrackTier>& track) {
    // Starting from an array matters: a default Json is null, so an empty track would otherwise
    // come out as null.
    Json tiers = Json::array();
    for (const TrackTier& tier : track)
        tiers.push_back({{"pts", tier.pts},
                         {"free", rewardJson(tier.free)},
                         {"premium", tier.premium ? rewardJson(*tier.premium) : Json(nullptr)}});
    return tiers;
}

// Palette and motif, which an item also has, are left out.
Json catalogueJson(const std::vector<LookItem>& items) {
    Json list = Json::array();
    for (const LookItem& item : items)
        list.push_back({{"id", item.id},
                        {"slot", item.slot},
                        {"name", item.name},
                        {"style", item.style},
                        {"season", orNull(item.season)},
                        {"gems", orNull(item.gems)},
                        {"note", orNull(item.note)}});
    return list;
}

Json seasonsFileJson(const SeasonsFile& file) {
    Json seasons = Json::array();
    for (const Season& season : file.seasons) seasons.push_back(seasonJson(season));
    return {{"v", file.v}, {"updated", orNull(file.updated)}, {"seasons", seasons}};
}

}  // namespace tessmoor::meta
