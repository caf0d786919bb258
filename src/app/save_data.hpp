#pragma once

#include <map>
#include <string>

#include "levels.hpp"
#include "store.hpp"

namespace tessmoor::app {

inline constexpr const char* SAVE_KEY = "tessmoor.save.v1";

struct DailyProgress {
    std::string last;  // local date of the latest cleared daily puzzle, "" for never
    long long wins = 0;
    long long streak = 0;
    std::map<std::string, long long> best;  // at most one entry: date -> whole seconds
    std::string extra;                      // fields beyond these, as a JSON object text ("" for none)
};

struct Settings {
    bool sound = true;
    bool music = true;
    bool dim = true;
    std::string extra;  // fields beyond these, as a JSON object text ("" for none)
};

// The player's progress record: one for the page, changed in place and
// written whole.
struct SaveData {
    long long v = 1;
    StarMap stars;                  // level index -> best stars 1..3
    std::map<int, long long> best;  // level index -> best time in whole seconds
    DailyProgress daily;
    long long played = 0;
    long long won = 0;
    long long matches = 0;
    std::string theme = "ivory";
    Settings settings;
    std::string extra;  // top-level fields beyond these, as a JSON object text, written back after them
};

SaveData defaultSave();
// Stored fields merged over the defaults; the defaults on any failure.
SaveData loadSave(platform::Store& store);
// Writes the record; a failure is ignored.
void storeSave(platform::Store& store, const SaveData& save);

std::string saveToJson(const SaveData& save);

// Every known field back to its default, in place; fields beyond them stay.
void resetToDefaults(SaveData& save);

}  // namespace tessmoor::app
