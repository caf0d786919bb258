#include "save_data.hpp"

#include <utility>

#include "save_data_json.hpp"

namespace tessmoor::app {

SaveData defaultSave() { return SaveData{}; }

SaveData loadSave(platform::Store& store) {
    const std::optional<std::string> text = store.get(SAVE_KEY);
    if (!text) return defaultSave();
    return saveFromJson(*text).value_or(defaultSave());
}

void storeSave(platform::Store& store, const SaveData& save) {
    // A failed write keeps the previous record; the player sees nothing of it.
    store.set(SAVE_KEY, saveToJson(save));
}

// The fields this version does not know belong to some other version of the
// game, inside the daily and settings records as well as at the top, so a
// reset of the progress leaves them alone.
void resetToDefaults(SaveData& save) {
    SaveData fresh = defaultSave();
    fresh.extra = std::move(save.extra);
    fresh.daily.extra = std::move(save.daily.extra);
    fresh.settings.extra = std::move(save.settings.extra);
    save = std::move(fresh);
}

}  // namespace tessmoor::app
