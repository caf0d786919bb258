#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/stored_json.hpp"

// JSON texts that nest deeper than any reader takes, for the tests of the
// readers of outside JSON.
namespace tessmoor::deep_json {

// Far deeper than the readers' limit: enough to overflow a worker's stack
// when a value of this depth is copied.
inline constexpr std::size_t FAR_TOO_DEEP = 10'000;

// `depth` arrays, each the only item of the one around it.
inline std::string nestedArrays(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// `inner` as the field "a" of an object, that object as the field "a" of
// another, `depth` objects in all.
inline std::string inObjects(std::size_t depth, const std::string& inner) {
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) text += "{\"a\":";
    return text + inner + std::string(depth, '}');
}

// `depth` objects, each the field "a" of the one around it.
inline std::string nestedObjects(std::size_t depth) { return inObjects(depth - 1, "{}"); }

// An object's text with the field `name` holding `value` put first, so that
// the record's own fields are read after it.
inline std::string withFirstField(std::string record, const std::string& name, const std::string& value) {
    return record.insert(1, "\"" + name + "\":" + value + (record.size() > 2 ? "," : ""));
}

// Values that, as a field of a record, nest deeper than the limit: by one
// level and far deeper, in arrays and in objects.
inline std::vector<std::string> tooDeepFieldValues() {
    return {nestedArrays(stored_json::MAX_DEPTH), nestedObjects(stored_json::MAX_DEPTH), nestedArrays(FAR_TOO_DEEP),
            nestedObjects(FAR_TOO_DEEP)};
}

}  // namespace tessmoor::deep_json
