#pragma once

#include "common/stored_json.hpp"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The record the meta layer keeps for one game on one device.
namespace tessmoor::meta {

// Points and claimed tiers of one season occurrence ("winter-2026").
struct SeasonProgress {
    long long pts = 0;
    std::vector<int> free;  // tier indices, in claim order
    std::vector<int> prem;

    bool operator==(const SeasonProgress&) const = default;
};

struct DailyCycle {
    std::string last;  // day of the last claim; "" before the first
    int step = 0;      // 0 to 6: the next gift
    long long total = 0;

    bool operator==(const DailyCycle&) const = default;
};

struct MetaState {
    int v = 1;
    long long gems = 0;
    std::vector<std::string> inv;                         // owned looks, in the order obtained
    std::vector<std::pair<std::string, std::string>> eq;  // slot to item, in stored order
    std::string fx = "auto";                              // "auto", "off" or an effect's id
    DailyCycle daily;
    std::map<std::string, SeasonProgress> seasons;
    long long pend = 0;  // gems earned minus spent since the last sync
    bool synced = false;
    long long seq = 0;
    // Fields of the stored record this version does not know, as JSON
    // object text, written back unchanged.
    std::string unknown;
};

// The stored record merged over the defaults; the defaults for anything
// that is not a record of version 1. Fields of the wrong type keep their
// defaults.
MetaState readMetaState(std::string_view text);

std::string metaStateText(const MetaState& state);

// The parts of the record that the game service also sends and receives,
// read with the same fallbacks.
SeasonProgress readSeasonProgress(const stored_json::Json& record);
DailyCycle readDailyCycle(const stored_json::Json* record);
stored_json::Json seasonsJson(const std::map<std::string, SeasonProgress>& seasons);
stored_json::Json dailyJson(const DailyCycle& daily);

}  // namespace tessmoor::meta
