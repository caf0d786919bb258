#pragma once

#include <optional>
#include <string>

#include "common/stored_json.hpp"
#include "service/sync_records.hpp"

// Reading and writing the parts that the synchronisation's messages and the
// service's stored accounts have in common. Every reader checks the type and
// range of what it reads and never throws; an absent part reads as empty.
namespace tessmoor::service::protocol_json {

using stored_json::Json;

// A whole number written as one, from `low` to `high`; none for anything else.
std::optional<long long> integerIn(const Json* value, long long low, long long high);

// The text of a string value; null for anything else.
const std::string* textOf(const Json* value);

// The fields "inv", "seasons" and "daily" of an object; none when one of
// them is present with the wrong type or out of bounds.
std::optional<SharedProgress> readProgress(const Json& record);

// Adds the fields "inv", "seasons" and "daily" to an object.
void writeProgress(Json& record, const SharedProgress& progress);

}  // namespace tessmoor::service::protocol_json
