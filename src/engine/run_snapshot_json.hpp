#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "run_snapshot.hpp"

namespace tessmoor {

// The stored text form: one JSON object, fields in record order, `daily`
// left out for a level.
std::string runSnapshotToJson(const RunSnapshot& run);

// None when the text is not JSON or a field is missing or of the wrong type.
std::optional<RunSnapshot> runSnapshotFromJson(std::string_view text);

}  // namespace tessmoor
