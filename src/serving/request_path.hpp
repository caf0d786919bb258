#pragma once

#include <string>
#include <string_view>

#include "serving/asset_table.hpp"

namespace tessmoor::shell {

// The file name a request path asks for: the path cut at the first "?" or
// "#", one trailing "/" removed, percent escapes decoded, and the leading "/"
// dropped; the empty path asks for "index.html".
std::string requestedName(std::string_view requestPath);

// Whether a requested name is one of the page's own routes ("levels",
// "tessmoor/daily"), which the skeleton answers, rather than a file: names
// under "assets/" and names whose last segment has an extension ask for a
// file.
bool isPageRoute(std::string_view name);

// The entry that answers a request path: the requested name, else the name
// followed by ".html", else the name followed by "/index.html", else, for a
// page route only, the page skeleton "index.html". Null for a file the page
// does not have (a script asked for under another folder must fail, not get
// the skeleton), for a name holding a NUL byte or a ".." segment or longer
// than any packed file could be, and when the table has no "index.html".
const Asset* findAsset(AssetTable table, std::string_view requestPath);

}  // namespace tessmoor::shell
