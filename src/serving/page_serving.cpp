/*
 * Answers page requests from the packed asset table: find the entry, decompress it, then add media
 * type and headers. Both public functions share the lookup and answerWithoutBody, and differ in
 * how much they decompress.
 */
#include "serving/page_serving.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "serving/brotli_decoding.hpp"
#include "serving/media_type.hpp"
#include "serving/request_path.hpp"

namespace tessmoor::shell {
namespace {

// Enough of a file's start to tell its media type by its leading bytes.
constexpr std::size_t SNIFFED_BYTES = 512;

// Goes by the entry's path, not the requested one, so a route answered by "/index.html" still gets
// the policy header.
Response answerWithoutBody(const Asset& asset, std::string_view leadingBytes, std::string_view contentPolicy) {
    Response response{200, std::string(mediaTypeOf(asset.path, leadingBytes)), {}, {}};
    if (asset.path.ends_with(".html")) {
        response.headers.emplace_back("Content-Security-Policy", contentPolicy);
    }
    return response;
}

Response notFound() { return plainTextResponse(404, "Not Found\n"); }

}  // namespace

Response serve(AssetTable table, std::string_view requestPath, std::string_view contentPolicy) {
    const Asset* asset = findAsset(table, requestPath);
    if (!asset) return notFound();
    std::optional<std::string> bytes = decompressBrotli(asset->brotli);
    if (!bytes) return plainTextResponse(500, "Internal Server Error\n");

    // The type must be read from the bytes before the next line moves them away.
    Response response = answerWithoutBody(*asset, *bytes, contentPolicy);
    response.body = std::move(*bytes);
    return response;
}

Response serveHead(AssetTable table, std::string_view requestPath, std::string_view contentPolicy) {
    const Asset* asset = findAsset(table, requestPath);
    if (!asset) return notFound();
    // If nothing decodes, the leading bytes are empty and the extension alone decides the type.
    return answerWithoutBody(*asset, decompressBrotliStart(asset->brotli, SNIFFED_BYTES), contentPolicy);
}

}  // namespace tessmoor::shell
