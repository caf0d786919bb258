/*
 * Keeps the store's record of equipped looks and what is on show in step. Each change is written
 * to the store first and then passed on: looks go to the host through apply, effects through
 * reapplyFx, as the "fx" slot is not the host's.
 */
#include "meta/looks_equipping.hpp"

#include "meta/looks_catalogue.hpp"

namespace tessmoor::meta {

namespace {

constexpr const char* FX_SLOT = "fx";

}  // namespace

const LookItem* equipped(const MetaStore& store, const std::vector<LookItem>& catalogue, std::string_view slot) {
    for (const auto& [entrySlot, id] : store.state().eq)
        if (entrySlot == slot) return store.owns(id) ? findItem(catalogue, id) : nullptr;
    // The first entry for the slot decides; one that is not owned gives null without a look at
    // later entries.
    return nullptr;
}

void applyEquippedLooks(const MetaStore& store, const std::vector<LookItem>& catalogue, const ApplyLook& apply) {
    for (const auto& [slot, id] : store.state().eq) {
        const LookItem* item = findItem(catalogue, id);
        if (slot != FX_SLOT && item != nullptr && store.owns(id)) apply(slot, item);
    }
}

void equipItem(MetaStore& store, const LookItem& item, const ApplyLook& apply, const std::function<void()>& reapplyFx) {
    if (item.slot == FX_SLOT) {
        // An effect is recorded twice, as the choice and in its slot, and both must be set before
        // reapplyFx runs.
        store.chooseFx(item.id);
        store.equip(FX_SLOT, item.id);
        reapplyFx();
        return;
    }
    store.equip(item.slot, item.id);
    apply(item.slot, &item);
}

void unequipSlot(MetaStore& store, const std::string& slot, const ApplyLook& apply,
                 const std::function<void()>& reapplyFx) {
    store.equip(slot, std::nullopt);
    if (slot == FX_SLOT) {
        store.chooseFx("auto");
        reapplyFx();
        return;
    }
    // A null item tells the host that the slot is now empty.
    apply(slot, nullptr);
}

void chooseEffect(MetaStore& store, const std::string& choice, const std::function<void()>& reapplyFx) {
    store.chooseFx(choice);
    reapplyFx();
}

void giveSupporterItems(MetaStore& store, const std::vector<SlotSpec>& slots) {
    store.giveLooks(supporterItemIds(slots));
}

}  // namespace tessmoor::meta
