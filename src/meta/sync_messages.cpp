/*
 * Writes the JSON texts sent to the game service and reads its reply. A reply is refused for not
 * being an object or for its `gems`; faulty lists in it are read as far as they can be.
 */
#include "meta/sync_messages.hpp"

#include <cstdlib>

namespace tessmoor::meta {

using stored_json::field;
using stored_json::Json;

std::string syncRequestText(const SyncRequest& request) {
    return stored_json::dump(Json{{"game", request.game},
                                  {"delta", request.delta},
                                  {"seq", request.seq},
                                  {"inv", request.inv},
                                  {"seasons", seasonsJson(request.seasons)},
                                  {"daily", dailyJson(request.daily)},
                                  {"join", request.join},
                                  {"player", request.player},
                                  {"device", request.device}});
}

std::optional<SyncReply> readSyncReply(std::string_view text) {
    const Json reply = stored_json::parse(text);
    const std::optional<long long> gems = stored_json::wholeNumber<long long>(field(reply, "gems"));
    // No more than a page script holds exactly, so that adding what the
    // device has pending cannot overflow.
    if (!reply.is_object() || !gems || std::llabs(*gems) > stored_json::LARGEST_EXACT_INTEGER) return std::nullopt;
    // The list and the map start empty and stay so when their field is absent or of another type.
    SyncReply read{*gems, {}, {}, readDailyCycle(field(reply, "daily"))};
    // Entries that are not texts are passed over: ["a", 3, "b"] gives "a" and "b".
    if (const Json* inv = field(reply, "inv"); inv != nullptr && inv->is_array())
        for (const Json& id : *inv)
            if (id.is_string()) read.inv.push_back(id.get<std::string>());
    if (const Json* seasons = field(reply, "seasons"); seasons != nullptr && seasons->is_object())
        for (const auto& [key, progress] : seasons->items()) read.seasons.emplace(key, readSeasonProgress(progress));
    return read;
}

// The flag is turned into a number because a bool would be written as true or false: "tiles",
// "web" and true give n as 1.
std::string helloText(std::string_view game, std::string_view platform, bool first) {
    return stored_json::dump(Json{{"g", game}, {"p", platform}, {"n", first ? 1 : 0}});
}

}  // namespace tessmoor::meta
