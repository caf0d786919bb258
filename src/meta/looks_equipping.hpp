#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "meta/effect_choice.hpp"

// Putting looks on and taking them off, and telling the host game.
namespace tessmoor::meta {

using ApplyLook = std::function<void(const std::string& slot, const LookItem* item)>;

// The look of a slot as the host should show it: owned and in the
// catalogue, or null.
const LookItem* equipped(const MetaStore& store, const std::vector<LookItem>& catalogue, std::string_view slot);

// Hands the host every equipped look of its own slots that is owned and in
// the catalogue, in the record's order.
void applyEquippedLooks(const MetaStore& store, const std::vector<LookItem>& catalogue, const ApplyLook& apply);

// Uses an item: an effect becomes the effect choice; a look goes to the host.
void equipItem(MetaStore& store, const LookItem& item, const ApplyLook& apply, const std::function<void()>& reapplyFx);

// Empties a slot: the effect slot goes back to following the season.
void unequipSlot(MetaStore& store, const std::string& slot, const ApplyLook& apply,
                 const std::function<void()>& reapplyFx);

// "auto" or "off" among the effects; the equipped effect stays recorded.
void chooseEffect(MetaStore& store, const std::string& choice, const std::function<void()>& reapplyFx);

// Every player owns the supporter looks and sparkle.
void giveSupporterItems(MetaStore& store, const std::vector<SlotSpec>& slots);

}  // namespace tessmoor::meta
