#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Reading records that the page stored in earlier sessions, possibly by older
// or newer versions of the game, without trusting their contents. Nothing
// here throws.
namespace tessmoor::app::stored_json {

using Json = nlohmann::ordered_json;

// The field `name` of an object, or null when it is absent or `record` is
// not an object.
const Json* field(const Json& record, const char* name);

// A count as any writer may have stored it: a whole number from 0 to 2^53 - 1
// (the integers a page script holds exactly), also when written as 3.0.
// None for anything else.
std::optional<long long> count(const Json* value);

// The fields of an object whose names are not among `known`, in stored order,
// as JSON object text; "" when there are none.
std::string unknownFields(const Json& record, std::span<const std::string_view> known);

// Adds the fields of a text made by unknownFields to the end of `record`,
// except those whose names it already holds.
void appendFields(Json& record, const std::string& fieldsText);

// Compact JSON text; never throws, even on text that is not valid UTF-8.
std::string dump(const Json& value);

}  // namespace tessmoor::app::stored_json
