/*
 * Builds the JSON object for an offered update; a missing date or missing notes become null, so
 * both keys are present whatever the manifest held.
 */
#include "update/update_info.hpp"

namespace tessmoor::update {
namespace {

stored_json::Json textOrNull(const std::optional<std::string>& text) {
    return text ? stored_json::Json(*text) : stored_json::Json(nullptr);
}

}  // namespace

stored_json::Json updateInfoJson(std::uint32_t rid, std::string_view currentVersion, const OfferedUpdate& update) {
    return {{"rid", rid},
            {"currentVersion", currentVersion},
            {"version", update.version},
            {"date", textOrNull(update.date)},
            {"body", textOrNull(update.notes)},
            {"rawJson", update.rawJson}};
}

}  // namespace tessmoor::update
