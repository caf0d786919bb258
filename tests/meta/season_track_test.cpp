/*
 * Checks the reward track buildTrack makes from a season, the host's slots and an optional
 * currency. One part covers how tier points shrink for short seasons, the other which rewards land
 * on which tier. Tracks are indexed from zero, so track[9] is tier 10.
 */
#include <gtest/gtest.h>

#include "meta/season_track.hpp"

using namespace tessmoor::meta;

namespace {

// Start and end name the same day whatever days says, so the tests' results rest on the days
// count. The id is set because look ids are built from it.
ActiveSeason seasonOfDays(const std::string& id, int days) {
    Season season = BUILTIN_SEASONS.seasons[0];
    season.id = id;
    return {season, id + "-2027", "2027-01-01", "2027-01-01", days, days};
}

const std::vector<SlotSpec> TWO_SLOTS = {{"tiles", "Tile sets", "tile set"}, {"table", "Tables", "table"}};

std::vector<int> pointsOf(const std::vector<TrackTier>& track) {
    std::vector<int> points;
    for (const TrackTier& tier : track) points.push_back(tier.pts);
    return points;
}

// Adds up one lane of the track; tiers without a reward there, looks and coins add nothing.
long long gemsIn(const std::vector<TrackTier>& track, bool premium) {
    long long gems = 0;
    for (const TrackTier& tier : track) {
        const std::optional<Reward> reward = premium ? tier.premium : tier.free;
        if (reward && reward->kind == Reward::Kind::Gems) gems += reward->amount;
    }
    return gems;
}

}  // namespace

// The expected points fit a factor of days / 45, held between 0.25 and 1 and rounded to the
// nearest whole number. For 29 days the last tier is 330 * 29 / 45 = 212.67, so 213. For 8 and 5
// days the lower bound applies: 330 * 0.25 = 82.5, so 83.
TEST(SeasonTrack, ScalesTierPointsBySeasonLength) {
    const struct {
        int days;
        std::vector<int> points;
    } cases[] = {
        {90, {10, 25, 45, 70, 100, 135, 175, 220, 270, 330}}, {45, {10, 25, 45, 70, 100, 135, 175, 220, 270, 330}},
        {29, {6, 16, 29, 45, 64, 87, 113, 142, 174, 213}},    {14, {3, 8, 14, 22, 31, 42, 54, 68, 84, 103}},
        {8, {3, 6, 11, 18, 25, 34, 44, 55, 68, 83}},          {5, {3, 6, 11, 18, 25, 34, 44, 55, 68, 83}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pointsOf(buildTrack(seasonOfDays("winter", c.days), TWO_SLOTS, std::nullopt)), c.points) << c.days;
}

TEST(SeasonTrack, GivesThisGameGemsAndBothSlotsLooks) {
    const std::vector<TrackTier> track = buildTrack(seasonOfDays("winter", 90), TWO_SLOTS, std::nullopt);
    EXPECT_EQ(gemsIn(track, false), 280);
    EXPECT_EQ(gemsIn(track, true), 180);
    EXPECT_EQ(track[1].premium, Reward::look("winter-tiles-deluxe"));
    EXPECT_EQ(track[2].free, Reward::look("winter-tiles"));
    EXPECT_EQ(track[5].free, Reward::look("fx-winter"));
    EXPECT_EQ(track[7].premium, Reward::look("winter-table-deluxe"));
    EXPECT_EQ(track[9].free, Reward::look("winter-table"));
    EXPECT_EQ(track[9].premium, Reward::look("fx-winter-gold"));
}

TEST(SeasonTrack, GivesAOneSlotHostTheNightLookAndCoinsForItsCurrency) {
    const std::vector<TrackTier> track =
        buildTrack(seasonOfDays("spring", 90), {{"cards", "Card backs", "card back"}}, "coins");
    // Without a second slot, tier 10 gives a night version of the only slot's look, and tier 8
    // repeats the premium reward of tier 2.
    EXPECT_EQ(track[9].free, Reward::look("spring-cards-night"));
    EXPECT_EQ(track[7].premium, track[1].premium);
    EXPECT_EQ(track[1].free, Reward::coins(200));
    EXPECT_EQ(track[4].free, Reward::coins(400));
    EXPECT_EQ(track[7].free, Reward::coins(700));
}
