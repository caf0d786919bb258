#include "serving/page_serving.hpp"

#include <optional>
#include <string>
#include <utility>

#include "serving/brotli_decoding.hpp"
#include "serving/media_type.hpp"
#include "serving/request_path.hpp"

namespace tessmoor::shell {

Response serve(AssetTable table, std::string_view requestPath, std::string_view contentPolicy) {
    const Asset* asset = findAsset(table, requestPath);
    if (!asset) return plainTextResponse(404, "Not Found\n");
    std::optional<std::string> bytes = decompressBrotli(asset->brotli);
    if (!bytes) return plainTextResponse(500, "Internal Server Error\n");

    Response response{200, std::string(mediaTypeOf(asset->path, *bytes)), {}, std::move(*bytes)};
    if (asset->path.ends_with(".html")) {
        response.headers.emplace_back("Content-Security-Policy", contentPolicy);
    }
    return response;
}

}  // namespace tessmoor::shell
