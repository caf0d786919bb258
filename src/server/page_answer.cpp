#include "server/page_answer.hpp"

#include "serving/page_serving.hpp"
#include "serving/request_path.hpp"
#include "server/serve_rules.hpp"

namespace tessmoor::serve {

PageAnswer answerPage(shell::AssetTable table, std::string_view target, std::string_view contentPolicy,
                      bool clientAcceptsBrotli) {
    PageAnswer answer{clientAcceptsBrotli ? shell::serveHead(table, target, contentPolicy)
                                          : shell::serve(table, target, contentPolicy),
                      std::nullopt};
    shell::Response& response = answer.response;
    const shell::Asset* asset = response.status == 200 ? shell::findAsset(table, target) : nullptr;
    const bool immutable = asset != nullptr && isContentHashed(asset->path);
    response.headers.emplace_back("Cache-Control", immutable ? "public, max-age=31536000, immutable" : "no-cache");
    if (asset == nullptr) return answer;
    response.headers.emplace_back("Vary", "Accept-Encoding");
    if (clientAcceptsBrotli) {
        response.headers.emplace_back("Content-Encoding", "br");
        answer.storedBrotli = asset->brotli;
    }
    return answer;
}

}  // namespace tessmoor::serve
