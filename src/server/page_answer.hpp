#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "serving/asset_table.hpp"
#include "serving/response.hpp"

namespace tessmoor::serve {

// The answer to a GET or HEAD of the page over HTTP: the shell's own answer
// (`shell::serve`), with what HTTP adds. A client that accepts brotli gets
// the packed bytes as they are (`storedBrotli`, with "Content-Encoding: br",
// and `shell::serveHead`'s answer, decompressing none but the file's first
// bytes), any other the decompressed body; files whose names carry a hash of their
// content may be kept for a year, everything else is checked again on every
// use. The document's answer also asks the browser to preload the game's
// WebAssembly.
struct PageAnswer {
    shell::Response response;                                    // body empty when storedBrotli is set
    std::optional<std::span<const unsigned char>> storedBrotli;  // the bytes to send, as packed
};

PageAnswer answerPage(shell::AssetTable table, std::string_view target, std::string_view contentPolicy,
                      bool clientAcceptsBrotli);

}  // namespace tessmoor::serve
