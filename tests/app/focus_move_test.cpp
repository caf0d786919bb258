/*
 * Checks two searches over a list of focus spots by tables of small layouts around the point (100,
 * 100). One looks in a given direction and may find nothing; the other takes the nearest spot
 * wherever it lies. Both return a spot's id and settle equal distances by the higher layer.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "focus_move.hpp"

using namespace tessmoor::app;

namespace {

constexpr auto Left = FocusDirection::Left;
constexpr auto Right = FocusDirection::Right;
constexpr auto Up = FocusDirection::Up;
constexpr auto Down = FocusDirection::Down;

// Every step starts from (100, 100).
struct StepCase {
    const char* name;
    std::vector<FocusSpot> spots;
    FocusDirection direction;
    std::optional<int> expected;
};

}  // namespace

TEST(FocusStep, GoesToTheNearestSpotThatLiesThatWay) {
    // A spot lies to the right when its offset rightwards is positive and no smaller than its
    // offset up or down: (110, 110) gives 10 and 10 and passes, (110, 130) gives 10 and 30 and
    // fails.
    const StepCase cases[] = {
        {"the nearer of two in a row", {{1, 140, 100, 0}, {2, 120, 100, 0}}, Right, 2},
        {"left", {{1, 80, 100, 0}, {2, 120, 100, 0}}, Left, 1},
        {"up", {{1, 100, 70, 0}, {2, 100, 130, 0}}, Up, 1},
        {"down", {{1, 100, 70, 0}, {2, 100, 130, 0}}, Down, 2},
        {"a nearer spot a little off the line", {{1, 130, 100, 0}, {2, 120, 110, 0}}, Right, 2},
        {"exactly at 45 degrees", {{1, 110, 110, 0}}, Right, 1},
        {"steeper than 45 degrees is another way", {{1, 110, 130, 0}}, Right, std::nullopt},
        {"behind", {{1, 60, 100, 0}}, Right, std::nullopt},
        {"at the point itself", {{1, 100, 100, 0}}, Right, std::nullopt},
        {"no spots", {}, Down, std::nullopt},
        {"a tie goes to the higher layer", {{1, 120, 95, 0}, {2, 120, 105, 1}}, Right, 2},
        {"whichever comes first", {{2, 120, 105, 1}, {1, 120, 95, 0}}, Right, 2},
        {"a tie on one layer keeps the first", {{1, 100, 120, 2}, {2, 100, 120, 2}}, Down, 1},
        {"a nearer spot on a lower layer still wins", {{1, 120, 100, 0}, {2, 121, 100, 3}}, Right, 1},
    };
    for (const StepCase& c : cases) EXPECT_EQ(focusStep(c.spots, 100, 100, c.direction), c.expected) << c.name;
}

TEST(NearestSpot, TakesTheNearestInAnyDirectionHigherLayersFirst) {
    struct Case {
        const char* name;
        std::vector<FocusSpot> spots;
        std::optional<int> expected;
    };
    // Unlike a step, this search accepts a spot at the point itself, at distance 0. In the second
    // row the distances are 50, 10 and 70, so the spot behind wins.
    const Case cases[] = {
        {"no spots", {}, std::nullopt},
        {"the nearest, behind or ahead", {{1, 150, 100, 0}, {2, 90, 100, 0}, {3, 100, 30, 0}}, 2},
        {"the spot at the point", {{1, 120, 100, 0}, {2, 100, 100, 0}}, 2},
        {"a tie goes to the higher layer", {{1, 100, 120, 0}, {2, 80, 100, 1}}, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(nearestSpot(c.spots, 100, 100), c.expected) << c.name;
}
