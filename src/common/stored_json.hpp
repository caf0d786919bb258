#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Reading records that the page stored in earlier sessions, possibly by older
// or newer versions of the game, without trusting their contents. Nothing
// here throws.
namespace tessmoor::stored_json {

using Json = nlohmann::ordered_json;

// Arrays and objects nest at most this deep in any JSON the game, the
// service or the updater reads; no record they write comes near it.
inline constexpr std::size_t MAX_DEPTH = 64;

// Whether the arrays and objects of a JSON text nest at most MAX_DEPTH
// deep, found by counting its brackets; those inside strings are text.
// Cheap, and it builds nothing: deeper text is refused before the JSON
// library makes a value whose copy or destruction would recurse once per
// level, on whatever stack the reader runs.
bool nestsWithinLimit(std::string_view text);

// The JSON value of a text, or a discarded value for text that is not JSON
// or nests deeper than MAX_DEPTH (which is never parsed). Records keep their
// fields' order; other readers may ask for nlohmann::json.
template <typename Value = Json>
Value parse(std::string_view text) {
    if (!nestsWithinLimit(text)) return Value(Value::value_t::discarded);
    return Value::parse(text, nullptr, false);
}

// The field `name` of an object, or null when it is absent or `record` is
// not an object.
const Json* field(const Json& record, const char* name);

// A whole number written as one (not as 3.0) that fits Int; none for
// anything else.
template <typename Int>
std::optional<Int> wholeNumber(const Json* value) {
    if (value == nullptr) return std::nullopt;
    if (value->is_number_unsigned()) {
        const auto whole = value->get<std::uint64_t>();
        if (whole > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return std::nullopt;
        return static_cast<Int>(whole);
    }
    if (!value->is_number_integer()) return std::nullopt;
    const auto whole = value->get<std::int64_t>();
    if (whole < static_cast<std::int64_t>(std::numeric_limits<Int>::min()) ||
        whole > static_cast<std::int64_t>(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return static_cast<Int>(whole);
}

// The largest integer a page script holds exactly, 2^53 - 1.
inline constexpr long long LARGEST_EXACT_INTEGER = (1LL << 53) - 1;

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

}  // namespace tessmoor::stored_json
