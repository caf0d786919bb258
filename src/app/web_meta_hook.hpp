#pragma once

#include "meta_layer.hpp"

namespace tessmoor::app {

// Publishes window.__pm for debugging and for the browser tests: its
// debug() gives the meta layer's record, season, track, catalogue and
// calendar as plain values, and setNow(day) moves its clock to a day.
void publishMetaHook(meta::MetaLayer& layer);

}  // namespace tessmoor::app
