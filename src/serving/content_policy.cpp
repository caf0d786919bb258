/*
 * Builds the policy by appending to one string, so order matters: a source joins whichever
 * directive was written last. Extra script sources must therefore go in before "; style-src", and
 * the three origins after "connect-src".
 */
#include "serving/content_policy.hpp"

#include <string_view>

namespace tessmoor::shell {
namespace {

// The space goes in front, so a skipped source leaves no gap.
void appendSource(std::string& policy, std::string_view source) {
    if (!source.empty()) policy.append(" ").append(source);
}

}  // namespace

std::string contentPolicyText(const ContentPolicySources& sources) {
    std::string policy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'";
    for (const std::string& source : sources.extraScriptSources) appendSource(policy, source);
    policy += "; style-src 'self'; img-src 'self' data: blob:; font-src 'self'; connect-src 'self' ipc:";
    appendSource(policy, sources.bridgeEndpoint);
    appendSource(policy, sources.makerSiteOrigin);
    appendSource(policy, sources.gameServiceOrigin);
    return policy;
}

}  // namespace tessmoor::shell
