#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "meta/meta_state.hpp"

// What the meta layer sends the game service to synchronise, and what it
// reads of the answer.
namespace tessmoor::meta {

struct SyncRequest {
    std::string game;
    long long delta = 0;
    long long seq = 1;
    std::vector<std::string> inv;
    std::map<std::string, SeasonProgress> seasons;
    DailyCycle daily;
    bool join = false;
    std::string player;
    std::string device;
};

// The account as the service holds it after the request; missing parts
// are empty.
struct SyncReply {
    long long gems = 0;
    std::vector<std::string> inv;
    std::map<std::string, SeasonProgress> seasons;
    DailyCycle daily;
};

// The request's JSON text, its fields in a fixed order.
std::string syncRequestText(const SyncRequest& request);
// None for a text that is not a JSON object with a whole-number `gems` that
// a page script holds exactly (at most 2^53 - 1 either side of zero).
std::optional<SyncReply> readSyncReply(std::string_view text);

// {"g":game,"p":platform,"n":0 or 1}.
std::string helloText(std::string_view game, std::string_view platform, bool first);

}  // namespace tessmoor::meta
