#pragma once

#include <string>
#include <string_view>

#include "serving/asset_table.hpp"

namespace tessmoor::shell {

// The file name a request path asks for: the path cut at the first "?" or
// "#", one trailing "/" removed, percent escapes decoded, and the leading "/"
// dropped; the empty path asks for "index.html".
std::string requestedName(std::string_view requestPath);

// The entry that answers a request path: the requested name, else the name
// followed by ".html", else the name followed by "/index.html", else the page
// skeleton "index.html". A name holding a NUL byte or a ".." segment, or one
// longer than any packed file could be, names no file and goes straight to
// the skeleton. Null only when the table has no "index.html".
const Asset* findAsset(AssetTable table, std::string_view requestPath);

}  // namespace tessmoor::shell
