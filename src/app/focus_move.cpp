/*
 * Picks the tile that keyboard focus goes to from a point. Both lookups run the same nearest-spot
 * scan and differ only in the test a spot must pass: lying toward the arrow, or none at all. No
 * spot passing gives nullopt.
 */
#include "focus_move.hpp"

#include <cmath>

namespace tessmoor::app {

namespace {

// How far a spot lies along the arrow and across it.
struct Offset {
    double along;
    double across;
};

// Turns the offset so that `along` is positive in the arrow's direction; y grows downward, so Up
// negates dy. The sign of `across` does not matter, as only its size is used.
Offset offsetToward(const FocusSpot& spot, double x, double y, FocusDirection direction) {
    const double dx = spot.x - x;
    const double dy = spot.y - y;
    switch (direction) {
        case FocusDirection::Left: return {-dx, dy};
        case FocusDirection::Right: return {dx, dy};
        case FocusDirection::Up: return {-dy, dx};
        case FocusDirection::Down: return {dy, dx};
    }
    return {0, 0};
}

bool liesToward(const FocusSpot& spot, double x, double y, FocusDirection direction) {
    const Offset offset = offsetToward(spot, x, y, direction);
    // Accepts a quarter of the plane around the arrow, diagonals included: a spot 10 right and 10
    // down answers both Right and Down, one 10 right and 12 down only Down. The strict test on
    // `along` leaves out a spot at the point itself.
    return offset.along > 0 && std::abs(offset.across) <= offset.along;
}

double squaredDistance(const FocusSpot& spot, double x, double y) {
    return (spot.x - x) * (spot.x - x) + (spot.y - y) * (spot.y - y);
}

// The nearest of the spots that pass the test, the higher layer on a tie.
template <typename Test>
std::optional<int> nearestWhere(std::span<const FocusSpot> spots, double x, double y, Test passes) {
    const FocusSpot* best = nullptr;
    double bestDistance = 0;
    for (const FocusSpot& spot : spots) {
        if (!passes(spot)) continue;
        const double distance = squaredDistance(spot, x, y);
        // When distance and layer are both equal, the spot that comes first in the span is kept.
        if (!best || distance < bestDistance || (distance == bestDistance && spot.layer > best->layer)) {
            best = &spot;
            bestDistance = distance;
        }
    }
    if (!best) return std::nullopt;
    return best->id;
}

}  // namespace

std::optional<int> focusStep(std::span<const FocusSpot> spots, double x, double y, FocusDirection direction) {
    return nearestWhere(spots, x, y, [&](const FocusSpot& spot) { return liesToward(spot, x, y, direction); });
}

std::optional<int> nearestSpot(std::span<const FocusSpot> spots, double x, double y) {
    return nearestWhere(spots, x, y, [](const FocusSpot&) { return true; });
}

}  // namespace tessmoor::app
