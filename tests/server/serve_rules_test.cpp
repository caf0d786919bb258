/*
 * Checks the small decisions the server makes from a request's text: whether a Host header or an
 * address is loopback, which origin may call which path, whether Brotli may be sent, which path a
 * target stands for and whether a name carries a content hash. Each rule is called directly with
 * literal strings, so no server runs. The refused rows matter most, since many differ from an
 * accepted one by a single detail.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "server/serve_rules.hpp"

using namespace tessmoor::serve;

// The whole header must match a loopback name, with an optional port made of digits. A prefix is
// not enough, so localhost.evil.example is refused, and so is a colon with no port after it.
// Letter case does not matter.
TEST(ServeRules, LoopbackHostHeadersOnly) {
    struct Case {
        std::string_view host;
        bool allowed;
    };
    const Case cases[] = {
        {"127.0.0.1", true},
        {"127.0.0.1:8080", true},
        {"localhost", true},
        {"LocalHost:1", true},
        {"[::1]", true},
        {"[::1]:443", true},
        {"", false},
        {"evil.example", false},
        {"evil.example:8080", false},
        {"localhost.evil.example", false},
        {"127.0.0.1.evil.example", false},
        {"127.0.0.2", false},
        {"0.0.0.0", false},
        {"localhost:", false},
        {"localhost:80x", false},
        {"localhost:80:80", false},
        {"::1", false},
        {"[::1]x", false},
        {"tessmoor.localhost", false},
        {" localhost", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isLoopbackHostHeader(c.host), c.allowed) << "\"" << c.host << "\"";
}

TEST(ServeRules, LoopbackAddresses) {
    for (std::string_view address : {"127.0.0.1", "127.1.2.3", "localhost", "::1", "[::1]"}) {
        EXPECT_TRUE(isLoopbackAddress(address)) << address;
    }
    for (std::string_view address : {"0.0.0.0", "::", "192.168.1.2", "example.org", ""}) {
        EXPECT_FALSE(isLoopbackAddress(address)) << address;
    }
}

TEST(ServeRules, OnlyTheDesktopPagesCallTheExchangesAndFetchTheCalendar) {
    constexpr std::string_view LINUX = "tessmoor://tessmoor.localhost";
    constexpr std::string_view WINDOWS = "http://tessmoor.localhost";
    struct Case {
        std::string_view method;
        std::string_view path;
        std::string_view origin;
        bool allowed;
    };
    // Method, path and origin must all match exactly. Origins are compared with their case, scheme
    // and port, so a trailing slash or an added :8080 refuses them, and a query after
    // /seasons.json makes it another path.
    const Case cases[] = {
        {"POST", "/api/sync", LINUX, true},
        {"POST", "/api/hello", LINUX, true},
        {"GET", "/seasons.json", LINUX, true},
        {"POST", "/api/sync", WINDOWS, true},
        {"POST", "/api/hello", WINDOWS, true},
        {"GET", "/seasons.json", WINDOWS, true},
        // Only the method each path is open to.
        {"GET", "/api/sync", LINUX, false},
        {"POST", "/seasons.json", WINDOWS, false},
        {"HEAD", "/seasons.json", LINUX, false},
        {"PUT", "/api/hello", LINUX, false},
        {"", "/api/sync", LINUX, false},
        {"post", "/api/sync", LINUX, false},
        // No other path.
        {"GET", "/updates/tessmoor/linux.json", LINUX, false},
        {"GET", "/", WINDOWS, false},
        {"GET", "/index.html", LINUX, false},
        {"POST", "/api/sync/", LINUX, false},
        {"GET", "/seasons.json?x=1", LINUX, false},
        // No other origin.
        {"POST", "/api/sync", "tessmoor://tessmoor.localhost/", false},
        {"POST", "/api/sync", "TESSMOOR://tessmoor.localhost", false},
        {"POST", "/api/sync", "https://tessmoor.localhost", false},
        {"POST", "/api/sync", "http://tessmoor.localhost:8080", false},
        {"GET", "/seasons.json", "http://tessmoor.localhost.evil.example", false},
        {"GET", "/seasons.json", "http://evil.tessmoor.localhost", false},
        {"POST", "/api/sync", "http://localhost", false},
        {"POST", "/api/sync", "https://evil.example", false},
        {"GET", "/seasons.json", "null", false},
        {"POST", "/api/sync", "*", false},
        {"POST", "/api/sync", "", false},
    };
    for (const Case& c : cases) {
        const auto origin = allowedOrigin(c.method, c.path, c.origin);
        EXPECT_EQ(origin.has_value(), c.allowed) << c.method << " " << c.path << " from " << c.origin;
        // The origin that comes back must be the caller's own, not a wildcard or the other desktop
        // origin.
        if (origin) {
            EXPECT_EQ(*origin, c.origin);
        }
    }
}

TEST(ServeRules, BrotliWhenTheClientTakesIt) {
    struct Case {
        std::string_view acceptEncoding;
        bool brotli;
    };
    // The coding's name must be br as a whole, in either case, so brotli and xbr do not count. A
    // weight of zero in any spelling refuses it, while 0.001 is enough to accept it. A bare * is
    // not taken as a yes.
    const Case cases[] = {
        {"br", true},
        {"gzip, deflate, br", true},
        {"gzip, deflate, br, zstd", true},
        {"BR", true},
        {"br;q=1.0", true},
        {"br; q=0.5", true},
        {"gzip,br;q=0.001", true},
        {"", false},
        {"gzip, deflate", false},
        {"identity", false},
        {"br;q=0", false},
        {"br;q=0.000", false},
        {"gzip, br;q=0, deflate", false},
        {"brotli", false},
        {"xbr", false},
        {"*", false},
    };
    for (const Case& c : cases) EXPECT_EQ(acceptsBrotli(c.acceptEncoding), c.brotli) << c.acceptEncoding;
}

// The folder is removed only at the start of the target and only as a whole segment, so
// /tessmoorish/ and /other/tessmoor/ come back unchanged. A bare /tessmoor leaves an empty path,
// not "/", and a query or fragment is kept.
TEST(ServeRules, ThePageAnswersUnderTheGamesFolderToo) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"/tessmoor/", "/"},
        {"/tessmoor", ""},
        {"/tessmoor?from=friend", "?from=friend"},
        {"/tessmoor/assets/index-AbC123_z.js", "/assets/index-AbC123_z.js"},
        {"/tessmoor/levels#top", "/levels#top"},
        {"/assets/index-AbC123_z.js", "/assets/index-AbC123_z.js"},
        {"/tessmoorish/", "/tessmoorish/"},
        {"/other/tessmoor/", "/other/tessmoor/"},
        {"/", "/"},
    };
    for (const auto& [target, path] : cases) EXPECT_EQ(pagePath(target), path) << target;
}

TEST(ServeRules, ContentHashedNames) {
    struct Case {
        std::string_view path;
        bool hashed;
    };
    // The hash is exactly eight letters, digits or underscores between the last hyphen and the
    // extension: Ab12Cd3 has seven and Ab12Cd345 nine, so both are refused. A name must stand
    // before that hyphen, and the file must be under /assets/.
    const Case cases[] = {
        {"/assets/index-DgsvMjGP.css", true},
        {"/assets/index-Bq1Xw8rT.wasm", true},
        {"/assets/index-Ab_12Cd3.js", true},
        {"/assets/fredoka-latin-600-normal-Ab12Cd34.woff2", true},
        {"/assets/index.css", false},
        {"/assets/index-Ab12Cd3.css", false},
        {"/assets/index-Ab12Cd345.css", false},
        {"/assets/index-Ab12-d34.css", false},
        {"/assets/-Ab12Cd34.css", false},
        {"/index-DgsvMjGP.css", false},
        {"/index.html", false},
        {"/sw.js", false},
        {"/icon-192.png", false},
        {"/manifest.webmanifest", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isContentHashed(c.path), c.hashed) << c.path;
}
