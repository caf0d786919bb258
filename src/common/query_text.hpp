#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessmoor::query_text {

// The value of one parameter of a page address's query text ("?a=1&b=2"),
// percent escapes left as they are; none when the name is absent.
std::optional<std::string> queryParameter(std::string_view query, std::string_view name);

// The text as a query parameter's value: every byte but letters, digits and
// "-_.~" percent-escaped (a space as "%20"), as encodeURIComponent does.
std::string encodeComponent(std::string_view text);

}  // namespace tessmoor::query_text
