#pragma once

#include "canvas.hpp"

namespace tessmoor::platform {

// Begins a closed path round the box (x, y, w, h), starting at (x + r, y)
// and running clockwise, each corner turned on an arc of radius r.
void roundRectPath(Canvas& canvas, double x, double y, double w, double h, double r);

}  // namespace tessmoor::platform
