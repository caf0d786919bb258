#pragma once

#include "round_rect_path.hpp"

namespace tessmoor::view {

// Shared with the meta layer's look previews, so it lives with the canvas.
using platform::roundRectPath;

}  // namespace tessmoor::view
