#pragma once

#include <optional>
#include <string_view>

#include "save_data.hpp"

namespace tessmoor::app {

// A stored progress record laid over the defaults; none when the text is not
// a JSON object. (The text form itself is written by saveToJson.)
std::optional<SaveData> saveFromJson(std::string_view text);

}  // namespace tessmoor::app
