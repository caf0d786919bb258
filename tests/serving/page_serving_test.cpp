/*
 * Checks whole answers to page requests, from the path asked to the status, media type, headers
 * and unpacked body. Most tests ask the shared fixture page; a few build a table of their own for
 * what it lacks, such as an entry with a damaged body. The policy header goes with the HTML
 * documents and with none of the other answers tested here.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "serving/fixture_page.hpp"
#include "serving/page_serving.hpp"

using tessmoor::shell::Asset;
using tessmoor::shell::Response;
using tessmoor::shell::serve;
using tessmoor::shell::serveHead;
using tessmoor::testing::compressBrotli;
using tessmoor::testing::FIXTURE_POLICY;
using tessmoor::testing::FIXTURE_SKELETON;
using tessmoor::testing::FIXTURE_STYLE;
using tessmoor::testing::fixturePage;
using tessmoor::testing::FixtureTable;

namespace {

using Headers = std::vector<std::pair<std::string, std::string>>;
// The complete header list of an answer that carries the policy; comparing with it also rules out
// further headers.
const Headers POLICY_HEADER{{"Content-Security-Policy", std::string(FIXTURE_POLICY)}};

// Covers every part of the answer, so a skeleton sent with the wrong type or without its policy
// fails as well.
void expectSkeleton(const Response& response) {
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.mediaType, "text/html;charset=utf-8");
    EXPECT_EQ(response.headers, POLICY_HEADER);
    EXPECT_EQ(response.body, FIXTURE_SKELETON);
}

TEST(Serving, RootAndPathsNamingNoFileGetTheSkeletonWithThePolicy) {
    expectSkeleton(serve(fixturePage().table(), "/", FIXTURE_POLICY));
    expectSkeleton(serve(fixturePage().table(), "/levels", FIXTURE_POLICY));
}

TEST(Serving, AFileThePageDoesNotHaveIsNotFoundNeverTheSkeleton) {
    // Four ways to miss: an unknown name under "/assets/", a real asset below a wrong prefix, an
    // unknown path with an extension, and the bare folder. If these got the skeleton, a browser
    // would receive HTML with status 200 where it asked for a script or style sheet.
    for (const std::string_view path :
         {"/assets/index-XXXXXXXX.js", "/tessmoor/assets/index-DgsvMjGP.css", "/no/such/file.js", "/assets/"}) {
        const Response response = serve(fixturePage().table(), path, FIXTURE_POLICY);
        EXPECT_EQ(response.status, 404) << path;
        EXPECT_EQ(response.mediaType, "text/plain;charset=utf-8") << path;
        EXPECT_TRUE(response.headers.empty()) << path;
    }
}

TEST(Serving, StyleSheetWithQueryTextComesWithoutThePolicy) {
    const Response response = serve(fixturePage().table(), "/assets/index-DgsvMjGP.css?v=2", FIXTURE_POLICY);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.mediaType, "text/css");
    EXPECT_TRUE(response.headers.empty());
    EXPECT_EQ(response.body, FIXTURE_STYLE);
}

TEST(Serving, TheHeadOfAnAnswerIsTheAnswerWithoutItsBody) {
    // "/icon" has no extension, so its type can come only from its leading bytes. The head
    // therefore has to look into the packed content even though it sends no body.
    const FixtureTable withImage({{"/index.html", FIXTURE_SKELETON}, {"/icon", "\x89PNG\r\n\x1a\n...."}});
    // Pointers, because a FixtureTable cannot be copied.
    const std::pair<const FixtureTable*, std::string_view> cases[] = {
        {&fixturePage(), "/"},
        {&fixturePage(), "/assets/index-DgsvMjGP.css?v=2"},
        {&fixturePage(), "/favicon.svg"},
        {&fixturePage(), "/about.html"},
        {&fixturePage(), "/no/such/file.js"},
        {&withImage, "/icon"},
    };
    for (const auto& [page, path] : cases) {
        const Response whole = serve(page->table(), path, FIXTURE_POLICY);
        const Response head = serveHead(page->table(), path, FIXTURE_POLICY);
        EXPECT_EQ(head.status, whole.status) << path;
        EXPECT_EQ(head.mediaType, whole.mediaType) << path;
        EXPECT_EQ(head.headers, whole.headers) << path;
        // Only the head of a found file must have an empty body; for the 404 the status, type and
        // headers are compared and the body is left open.
        if (whole.status == 200) {
            EXPECT_TRUE(head.body.empty()) << path;
        }
    }
}

TEST(Serving, FaviconComesWithoutThePolicy) {
    const Response response = serve(fixturePage().table(), "/favicon.svg", FIXTURE_POLICY);
    EXPECT_EQ(response.mediaType, "image/svg+xml");
    EXPECT_TRUE(response.headers.empty());
}

TEST(Serving, PolicyFollowsTheFileFoundNotThePathAsked) {
    // "/about" has no extension and is answered from "/about.html". The policy depends on that
    // entry being HTML, not on how the path was written.
    const Response response = serve(fixturePage().table(), "/about", FIXTURE_POLICY);
    EXPECT_EQ(response.body, "about");
    EXPECT_EQ(response.headers, POLICY_HEADER);
}

TEST(Serving, MissingSkeletonGives404) {
    const FixtureTable table({{"/favicon.svg", "icon"}});
    // "/levels" would fall back to "/index.html", which this table does not have. The icon is
    // still found by its own name.
    EXPECT_EQ(serve(table.table(), "/levels", FIXTURE_POLICY).status, 404);
    EXPECT_EQ(serve(table.table(), "/favicon.svg", FIXTURE_POLICY).status, 200);
}

TEST(Serving, CorruptEntryGives500) {
    const std::vector<unsigned char> whole = compressBrotli(FIXTURE_SKELETON);
    // A stream without its last byte, and bytes that are no stream. Both entries are found, so the
    // answer is 500 and not 404.
    const std::vector<std::vector<unsigned char>> corrupt{{whole.begin(), whole.end() - 1}, {0xff, 0xff, 0xff}};
    for (const auto& bytes : corrupt) {
        // Built by hand because FixtureTable would pack the content properly. The asset only views
        // the bytes, which outlive it as part of the list above.
        const std::array table{Asset{"/index.html", bytes}};
        const Response response = serve(table, "/", FIXTURE_POLICY);
        EXPECT_EQ(response.status, 500);
        EXPECT_TRUE(response.headers.empty());
    }
}

}  // namespace
