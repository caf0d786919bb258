#pragma once

#include <string_view>

namespace tessmoor::shell {

// The media type of a served file. Leading bytes that identify a PNG image, a
// WOFF or WOFF2 font or an HTML page decide first; otherwise the extension of
// the file name does (compared without regard to case); a name without a
// known extension is "application/octet-stream".
std::string_view mediaTypeOf(std::string_view fileName, std::string_view bytes);

}  // namespace tessmoor::shell
