/*
 * Builds the ten tiers of a season's reward track. The rewards are laid out first, with look ids
 * put together from the season's id and the slots' ids, and the points are filled in afterwards,
 * scaled to the season's length.
 */
#include "meta/season_track.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace tessmoor::meta {

namespace {

// Matched to the tiers by index, so this list and the track below must keep the same length.
constexpr std::array<int, 10> BASE_POINTS = {10, 25, 45, 70, 100, 135, 175, 220, 270, 330};
constexpr double FULL_LENGTH_DAYS = 45;

long long nearest(double value) { return static_cast<long long>(std::floor(value + 0.5)); }

// Seasons of 45 days or more need the full points, and those of 11 days or fewer a quarter.
double scaleFor(int days) { return std::clamp(days / FULL_LENGTH_DAYS, 0.25, 1.0); }

}  // namespace

std::vector<TrackTier> buildTrack(const ActiveSeason& active, const std::vector<SlotSpec>& slots,
                                  const std::optional<std::string>& coinName) {
    const std::string& id = active.season.id;
    const std::string first = slots.empty() ? std::string() : slots[0].id;
    const std::string second = slots.size() > 1 ? slots[1].id : first;
    // Without a coin name the reward becomes a tenth as many gems: 200 coins turn into 20 gems.
    const auto currency = [&coinName](long long amount) {
        return coinName ? Reward::coins(amount) : Reward::gems(nearest(amount / 10.0));
    };
    // With one slot, `second` equals `first` and would repeat the third tier's look, so a "-night"
    // look is given instead.
    const Reward lastFree =
        slots.size() > 1 ? Reward::look(id + "-" + second) : Reward::look(id + "-" + first + "-night");

    std::vector<TrackTier> track = {
        {0, Reward::gems(20), std::nullopt},
        {0, currency(200), Reward::look(id + "-" + first + "-deluxe")},
        {0, Reward::look(id + "-" + first), std::nullopt},
        {0, Reward::gems(30), Reward::gems(80)},
        {0, currency(400), std::nullopt},
        {0, Reward::look("fx-" + id), Reward::gems(100)},
        {0, Reward::gems(40), std::nullopt},
        {0, currency(700), Reward::look(id + "-" + second + "-deluxe")},
        {0, Reward::gems(60), std::nullopt},
        {0, lastFree, Reward::look("fx-" + id + "-gold")},
    };
    const double scale = scaleFor(active.days);
    // For 30 days the scale is 2/3, so the first tier needs 7 points and the last 220.
    for (std::size_t i = 0; i < track.size(); ++i)
        track[i].pts = static_cast<int>(std::max(1LL, nearest(BASE_POINTS[i] * scale)));
    return track;
}

}  // namespace tessmoor::meta
