#pragma once

#include <vector>

#include "meta_layer.hpp"

namespace tessmoor::app {

// The kinds of look this game wears: tile faces and the table.
inline const std::vector<meta::SlotSpec> LOOK_SLOTS = {{"tiles", "Tiles", "tile set"}, {"table", "Tables", "table"}};

}  // namespace tessmoor::app
