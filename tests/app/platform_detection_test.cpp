/*
 * Checks two functions: detectPlatform, which names the platform from clues about the page, and
 * serviceBase, which picks the address prefix for service calls from such a name. The first is
 * driven by a table of rows through one TEST_P body, the second by direct calls. Several rows
 * carry clues that contradict each other, and these fix which clue wins.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform_detection.hpp"

using tessmoor::app::detectPlatform;
using tessmoor::app::serviceBase;

namespace {

struct PlatformCase {
    bool hasBridge;
    std::string_view hostName;
    std::string_view protocol;
    std::string_view port;
    bool mobileShellNative;
    std::string_view platform;
};

// Names the case in a failure, in place of its bytes.
void PrintTo(const PlatformCase& c, std::ostream* out) {
    *out << c.protocol << "//" << c.hostName << (c.hasBridge ? " with the bridge" : "");
}

class DetectPlatformTest : public testing::TestWithParam<PlatformCase> {};

TEST_P(DetectPlatformTest, NamesWhereThePageRuns) {
    const PlatformCase& c = GetParam();
    EXPECT_EQ(detectPlatform(c.hasBridge, c.hostName, c.protocol, c.port, c.mobileShellNative), c.platform);
}

// Precedence shows where clues clash: the bridge gives "linux" even on example.org with
// mobileShellNative set. The last row keeps host matching exact, since a name that merely begins
// with tessmoor.localhost is an ordinary web page.
INSTANTIATE_TEST_SUITE_P(Clues, DetectPlatformTest,
                         testing::Values(
                             // The desktop program: its bridge, or its host name, wins over everything else.
                             PlatformCase{true, "tessmoor.localhost", "tessmoor:", "", false, "linux"},
                             PlatformCase{true, "example.org", "https:", "", true, "linux"},
                             PlatformCase{false, "tessmoor.localhost", "http:", "", false, "linux"},
                             // A mobile shell.
                             PlatformCase{false, "localhost", "https:", "", false, "android"},
                             PlatformCase{false, "play.pelmora.example", "https:", "", true, "android"},
                             // The web, including loopback with a port or over plain HTTP.
                             PlatformCase{false, "localhost", "https:", "8443", false, "web"},
                             PlatformCase{false, "localhost", "http:", "", false, "web"},
                             PlatformCase{false, "127.0.0.1", "http:", "8080", false, "web"},
                             PlatformCase{false, "play.pelmora.example", "https:", "", false, "web"},
                             PlatformCase{false, "tessmoor.localhost.example", "https:", "", false, "web"}),
                         [](const testing::TestParamInfo<PlatformCase>& info) {
                             // Row index from 0; hosts and protocols hold dots and colons, which
                             // gtest doesn't take in a test name.
                             return "case" + std::to_string(info.index);
                         });

TEST(ServiceBase, IsThePagesOwnOriginOnTheWebOnly) {
    // With an empty prefix a path stays relative to the page's own origin. The other names below,
    // "windows" included, get the given address back unchanged.
    EXPECT_EQ(serviceBase("web", "https://service.pelmora.example"), "");
    EXPECT_EQ(serviceBase("linux", "https://service.pelmora.example"), "https://service.pelmora.example");
    EXPECT_EQ(serviceBase("windows", "https://service.pelmora.example"), "https://service.pelmora.example");
    EXPECT_EQ(serviceBase("android", "https://service.pelmora.example"), "https://service.pelmora.example");
}

}  // namespace
