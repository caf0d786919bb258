#pragma once

#include <optional>
#include <vector>

#include "meta/effects_overlay.hpp"
#include "meta/meta_store.hpp"

namespace tessmoor::meta {

// What the calendar and the looks say at the moment.
struct LooksContext {
    const std::vector<LookItem>& catalogue;
    const SeasonsFile& file;
    const std::optional<ActiveSeason>& active;
};

// Shows the player's effect choice on the overlay: off, an owned effect of
// a season still in the calendar, the supporter sparkle, or else the active
// season's own effect. Nothing happens before the overlay exists.
void applyFx(EffectsOverlay* overlay, const MetaStore& store, const LooksContext& looks);

}  // namespace tessmoor::meta
