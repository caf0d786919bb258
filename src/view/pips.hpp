#pragma once

#include <array>
#include <initializer_list>
#include <vector>

#include "face_shapes.hpp"

namespace tessmoor::view {

// For the counts 1 to 9 (index count - 1), the centres of the pips of a
// circle tile and the sticks of a bamboo tile, as fractions of the art box,
// in drawing order.
extern const std::array<std::vector<Point>, 9> PIPS;

const std::vector<Point>& pipPositions(int count);

// One step of a size that shrinks as the count grows: `factor` applies to
// the counts up to and including `upTo`.
struct CountStep {
    int upTo;
    double factor;
};

// The factor of the first step that covers the count; the last step covers
// all larger counts.
double factorForCount(std::initializer_list<CountStep> steps, int count);

}  // namespace tessmoor::view
