#include "meta/effect_choice.hpp"

#include "meta/looks_catalogue.hpp"

namespace tessmoor::meta {

namespace {

// The owned effect item chosen, shown in its season's particles or as the
// sparkle; false when the choice cannot be shown this way.
bool showOwnedEffect(EffectsOverlay& overlay, const MetaStore& store, const LooksContext& looks) {
    const std::string& choice = store.state().fx;
    const LookItem* item = findItem(looks.catalogue, choice);
    if (choice == "auto" || item == nullptr || !store.owns(choice)) return false;
    if (const Season* season = item->season ? findSeason(looks.file, *item->season) : nullptr) {
        overlay.set(season->particles, season->palette, item->style == "deluxe");
        return true;
    }
    if (choice == "fx-supporter") {
        overlay.set("stars", item->palette, true);
        return true;
    }
    return false;
}

}  // namespace

void applyFx(EffectsOverlay* overlay, const MetaStore& store, const LooksContext& looks) {
    if (overlay == nullptr) return;
    if (store.state().fx == "off") return overlay->set("none", {});
    if (showOwnedEffect(*overlay, store, looks)) return;
    if (looks.active)
        overlay->set(looks.active->season.particles, looks.active->season.palette);
    else
        overlay->set("none", {});
}

}  // namespace tessmoor::meta
