#pragma once

#include <optional>
#include <span>

namespace tessmoor::app {

// A free tile the keyboard focus may go to: its id, the centre of its face
// on the screen and its layer.
struct FocusSpot {
    int id;
    double x;
    double y;
    int layer;
};

enum class FocusDirection { Left, Right, Up, Down };

// The spot an arrow key moves the focus to from the point (x, y): the
// nearest one that lies that way, within 45 degrees of the arrow; where two
// are equally near, the one on the higher layer. None when no spot lies
// that way (the focus stays). Spots at the point itself are never chosen.
std::optional<int> focusStep(std::span<const FocusSpot> spots, double x, double y, FocusDirection direction);

// The spot nearest the point in any direction, the higher layer first on a
// tie: where the focus comes back after its tile went. None without spots.
std::optional<int> nearestSpot(std::span<const FocusSpot> spots, double x, double y);

}  // namespace tessmoor::app
