#pragma once

#include <string_view>

#include "serving/asset_table.hpp"
#include "serving/response.hpp"

namespace tessmoor::shell {

// Answers a request of the page origin from the table: the entry that
// `findAsset` picks, decompressed, with its media type and status 200, and the
// "Content-Security-Policy" header (with `contentPolicy` as its value) when
// the file's name ends in ".html". 404 when no entry answers the path (a
// file the page does not have); 500 when the entry does not decompress.
Response serve(AssetTable table, std::string_view requestPath, std::string_view contentPolicy);

// What `serve` answers without the body, for a sender that passes the packed
// bytes on as they are: only the file's first bytes are decompressed, to
// tell its media type. A file that does not decompress is not found out.
Response serveHead(AssetTable table, std::string_view requestPath, std::string_view contentPolicy);

}  // namespace tessmoor::shell
