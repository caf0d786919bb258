/*
 * Checks how serve() turns a request target into a response from a table of Brotli-compressed
 * files. The expected bodies are plain text, so decompression is tested along with the lookup, the
 * media type and the headers. The policy belongs to HTML files alone, a path that names no file
 * falls back to /index.html, and a missing or unreadable entry gives an error status.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "fixture_table.hpp"
#include "page_serving.hpp"

using tessmoor::shell::Asset;
using tessmoor::shell::Response;
using tessmoor::shell::serve;
using tessmoor::testing::compressBrotli;
using tessmoor::testing::FixtureTable;

namespace {

constexpr std::string_view POLICY = "default-src 'self'";
const std::string SKELETON = "<!doctype html><title>tessmoor</title>";
const std::string STYLE = "body{background:#131824}";

const FixtureTable& page() {
    static const FixtureTable table({
        {"/index.html", SKELETON},
        {"/assets/index-DgsvMjGP.css", STYLE},
        {"/favicon.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>"},
        {"/about.html", "about"},
    });
    return table;
}

using Headers = std::vector<std::pair<std::string, std::string>>;
// Compared as a whole list, so a further header on an HTML response fails the test too.
const Headers POLICY_HEADER{{"Content-Security-Policy", std::string(POLICY)}};

void expectSkeleton(const Response& response) {
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.mediaType, "text/html;charset=utf-8");
    EXPECT_EQ(response.headers, POLICY_HEADER);
    EXPECT_EQ(response.body, SKELETON);
}

TEST(Serving, RootAndPathsNamingNoFileGetTheSkeletonWithThePolicy) {
    expectSkeleton(serve(page().table(), "/", POLICY));
    expectSkeleton(serve(page().table(), "/levels", POLICY));
}

TEST(Serving, StyleSheetWithQueryTextComesWithoutThePolicy) {
    // The query is ignored in the lookup; otherwise this target would match no file and get the
    // skeleton.
    const Response response = serve(page().table(), "/assets/index-DgsvMjGP.css?v=2", POLICY);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.mediaType, "text/css");
    EXPECT_TRUE(response.headers.empty());
    EXPECT_EQ(response.body, STYLE);
}

TEST(Serving, FaviconComesWithoutThePolicy) {
    const Response response = serve(page().table(), "/favicon.svg", POLICY);
    EXPECT_EQ(response.mediaType, "image/svg+xml");
    EXPECT_TRUE(response.headers.empty());
}

TEST(Serving, PolicyFollowsTheFileFoundNotThePathAsked) {
    // No entry is called /about, so /about.html is found. Its type decides on the policy, though
    // the path asked for has no extension.
    const Response response = serve(page().table(), "/about", POLICY);
    EXPECT_EQ(response.body, "about");
    EXPECT_EQ(response.headers, POLICY_HEADER);
}

TEST(Serving, MissingSkeletonGives404) {
    // Without /index.html there is nothing to fall back to, but files that are present are still
    // served.
    const FixtureTable table({{"/favicon.svg", "icon"}});
    EXPECT_EQ(serve(table.table(), "/levels", POLICY).status, 404);
    EXPECT_EQ(serve(table.table(), "/favicon.svg", POLICY).status, 200);
}

TEST(Serving, CorruptEntryGives500) {
    const std::vector<unsigned char> whole = compressBrotli(SKELETON);
    // One stream lacks its last byte and so ends too early; the other was never made by the
    // compressor.
    const std::vector<std::vector<unsigned char>> corrupt{{whole.begin(), whole.end() - 1}, {0xff, 0xff, 0xff}};
    for (const auto& bytes : corrupt) {
        const std::array table{Asset{"/index.html", bytes}};
        const Response response = serve(table, "/", POLICY);
        EXPECT_EQ(response.status, 500);
        // The error reply drops the policy although the entry is an HTML file.
        EXPECT_TRUE(response.headers.empty());
    }
}

}  // namespace
