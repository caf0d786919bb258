/*
 * Answers with the looks catalogue as one JSON array, built from app::LOOK_SLOTS and the seasons
 * that calendarOption reads from the options, in the order buildCatalogue gives.
 */
#include "cli_catalogue.hpp"

#include "app/look_slots.hpp"
#include "cli_seasons.hpp"
#include "common/stored_json.hpp"
#include "meta/looks_catalogue.hpp"

namespace tessmoor::cli {

namespace {

using Json = stored_json::Json;

template <typename Value>
Json orNull(const std::optional<Value>& value) {
    // A missing value becomes an explicit null, so each item has the same seven keys whether or
    // not it has a season, gems or a note.
    return value ? Json(*value) : Json(nullptr);
}

}  // namespace

Answer catalogueCommand(const Arguments& args, const CommandContext&) {
    const meta::SeasonsFile file = calendarOption(parseOptions(args, {"--file"}));
    Json items = Json::array();
    for (const meta::LookItem& item : meta::buildCatalogue(app::LOOK_SLOTS, file.seasons))
        items.push_back({{"id", item.id},
                         {"slot", item.slot},
                         {"name", item.name},
                         {"style", item.style},
                         {"season", orNull(item.season)},
                         {"gems", orNull(item.gems)},
                         {"note", orNull(item.note)}});
    return {items.dump()};
}

}  // namespace tessmoor::cli
