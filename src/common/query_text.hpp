#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessmoor::query_text {

// The value of one parameter of a page address's query text ("?a=1&b=2"),
// percent escapes left as they are; none when the name is absent.
std::optional<std::string> queryParameter(std::string_view query, std::string_view name);

}  // namespace tessmoor::query_text
