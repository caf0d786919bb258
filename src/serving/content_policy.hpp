#pragma once

#include <string>
#include <vector>

namespace tessmoor::shell {

// What the page may reach beyond its own origin.
struct ContentPolicySources {
    // Added to "script-src" for the shell's injected scripts ("'sha256-…'"
    // hashes or "'nonce-…'" values, quotes included).
    std::vector<std::string> extraScriptSources;
    // The bridge's endpoint over plain HTTP; empty when the bridge needs none.
    std::string bridgeEndpoint;
    std::string makerSiteOrigin;
    std::string gameServiceOrigin;
};

// The text of the "Content-Security-Policy" header sent with every page.
// "'wasm-unsafe-eval'" is in "script-src" because browsers refuse to compile
// the game's WebAssembly without it; empty sources are left out.
std::string contentPolicyText(const ContentPolicySources& sources);

}  // namespace tessmoor::shell
