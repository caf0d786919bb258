/*
 * Checks the content security policy put together from a set of sources, and the cutting of an
 * address down to its origin. The policy is compared as one string, so the order of directives and
 * sources and the single spaces between them are part of what is fixed here.
 */
#include <gtest/gtest.h>

#include "support/case_names.hpp"

#include <string>

#include "serving/content_policy.hpp"
#include "serving/policy_sources.hpp"

using tessmoor::shell::ContentPolicySources;
using tessmoor::shell::contentPolicyText;
using tessmoor::shell::originOf;

namespace {

TEST(ContentPolicy, ListsEverySourceInItsDirective) {
    // Extra script sources follow the two fixed ones in script-src. The bridge endpoint and both
    // origins end up in connect-src, behind 'self' and ipc:, in the order in which they stand
    // here. Designated initializers must keep the order of the struct's members.
    const ContentPolicySources sources{
        .extraScriptSources = {"'sha256-bridge='", "'sha256-clicks='"},
        .bridgeEndpoint = "http://ipc.localhost",
        .makerSiteOrigin = "https://pelmora.example",
        .gameServiceOrigin = "https://service.pelmora.example",
    };
    EXPECT_EQ(contentPolicyText(sources),
              "default-src 'self'; script-src 'self' 'wasm-unsafe-eval' 'sha256-bridge=' 'sha256-clicks='; "
              "style-src 'self'; img-src 'self' data: blob:; font-src 'self'; "
              "connect-src 'self' ipc: http://ipc.localhost https://pelmora.example https://service.pelmora.example");
}

TEST(ContentPolicy, LeavesOutEmptySources) {
    // An empty source must leave neither a gap nor a doubled space, whether it is an entry of the
    // list or a field of its own.
    const ContentPolicySources sources{
        .extraScriptSources = {""},
        .bridgeEndpoint = "",
        .makerSiteOrigin = "",
        .gameServiceOrigin = "https://service.pelmora.example",
    };
    EXPECT_EQ(contentPolicyText(sources),
              "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; "
              "img-src 'self' data: blob:; font-src 'self'; connect-src 'self' ipc: https://service.pelmora.example");
}

struct OriginCase {
    std::string_view address;
    std::string origin;
};

// Names the case in a failure, in place of its bytes.
void PrintTo(const OriginCase& c, std::ostream* out) { *out << c.address; }

class OriginTest : public testing::TestWithParam<OriginCase> {};

TEST_P(OriginTest, KeepsSchemeHostAndPort) { EXPECT_EQ(originOf(GetParam().address), GetParam().origin); }

INSTANTIATE_TEST_SUITE_P(Addresses, OriginTest,
                         testing::Values(OriginCase{"https://pelmora.example", "https://pelmora.example"},
                                         OriginCase{"https://service.pelmora.example/api/",
                                                    "https://service.pelmora.example"},
                                         OriginCase{"http://127.0.0.1:8123/fake/service", "http://127.0.0.1:8123"},
                                         OriginCase{"https://pelmora.example?ref=tessmoor", "https://pelmora.example"},
                                         OriginCase{"https://pelmora.example#games", "https://pelmora.example"}),
                         CaseNumber());

}  // namespace
