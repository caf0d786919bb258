#include "server/page_answer.hpp"

#include <algorithm>
#include <string>

#include "serving/page_serving.hpp"
#include "serving/request_path.hpp"
#include "server/serve_rules.hpp"

namespace tessmoor::serve {

namespace {

// The game's WebAssembly, asked for with the document so that its download
// starts before the page's first script does (that script compiles it as
// it arrives). A header rather than a link in the document: WebKit, which
// shows the same document in the desktop program, never hands a preloaded
// fetch to the script and would download the file twice.
std::optional<std::string> preloadOfProgram(shell::AssetTable table) {
    const auto program = std::find_if(table.begin(), table.end(),
                                      [](const shell::Asset& asset) { return asset.path.ends_with(".wasm"); });
    if (program == table.end()) return std::nullopt;
    return "<." + std::string(program->path) + ">; rel=preload; as=fetch; crossorigin";
}

bool isDocument(const shell::Response& response) { return response.mediaType.starts_with("text/html"); }

}  // namespace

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
    if (isDocument(response))
        if (auto preload = preloadOfProgram(table)) response.headers.emplace_back("Link", std::move(*preload));
    response.headers.emplace_back("Vary", "Accept-Encoding");
    if (clientAcceptsBrotli) {
        response.headers.emplace_back("Content-Encoding", "br");
        answer.storedBrotli = asset->brotli;
    }
    return answer;
}

}  // namespace tessmoor::serve
