/*
 * Asks answerPage for targets from small tables of packed files and checks status, headers and
 * body. The last argument says whether the client takes brotli, and it decides where a found
 * file's body is: in storedBrotli, or as plain text in the response. sentBody() hides that
 * difference, so both forms can be compared with the same expected text, and header() tells an
 * absent header from an empty one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "serving/brotli_decoding.hpp"
#include "server/page_answer.hpp"
#include "serving/fixture_page.hpp"

using tessmoor::serve::answerPage;
using tessmoor::serve::PageAnswer;
using tessmoor::testing::FIXTURE_POLICY;
using tessmoor::testing::FIXTURE_SKELETON;
using tessmoor::testing::FIXTURE_STYLE;
using tessmoor::testing::fixturePage;
using tessmoor::testing::FixtureTable;

namespace {

std::optional<std::string> header(const PageAnswer& answer, std::string_view name) {
    const auto& headers = answer.response.headers;
    // Names are compared exactly, including case, and the first match wins.
    const auto found = std::find_if(headers.begin(), headers.end(), [name](const auto& h) { return h.first == name; });
    if (found == headers.end()) return std::nullopt;
    return found->second;
}

std::string sentBody(const PageAnswer& answer) {
    if (!answer.storedBrotli) return answer.response.body;
    const auto& stored = *answer.storedBrotli;
    // Bytes that cannot be decompressed turn into a text that no case expects, so the comparison
    // fails with a readable message.
    return tessmoor::shell::decompressBrotli(stored).value_or("(not brotli)");
}

}  // namespace

TEST(PageAnswer, CachingAndEncodingByFileAndClient) {
    struct Case {
        std::string_view target;
        bool brotli;
        std::string_view cacheControl;
        std::string body;
        std::string_view mediaType;
    };
    const std::string immutable = "public, max-age=31536000, immutable";
    // The query string plays no part in finding a file, and "/" gives the same document as
    // "/index.html". Only the hashed asset may be kept for good, as its name changes with its
    // content; the others keep their names and have to be asked for again.
    const Case cases[] = {
        {"/assets/index-DgsvMjGP.css", true, immutable, FIXTURE_STYLE, "text/css"},
        {"/assets/index-DgsvMjGP.css", false, immutable, FIXTURE_STYLE, "text/css"},
        {"/assets/index-DgsvMjGP.css?v=2", true, immutable, FIXTURE_STYLE, "text/css"},
        {"/", true, "no-cache", FIXTURE_SKELETON, "text/html;charset=utf-8"},
        {"/index.html", false, "no-cache", FIXTURE_SKELETON, "text/html;charset=utf-8"},
        {"/favicon.svg", true, "no-cache", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", "image/svg+xml"},
    };
    for (const Case& c : cases) {
        const PageAnswer answer = answerPage(fixturePage().table(), c.target, FIXTURE_POLICY, c.brotli);
        const std::string label = std::string(c.target) + (c.brotli ? " with br" : " without br");
        EXPECT_EQ(answer.response.status, 200) << label;
        EXPECT_EQ(answer.response.mediaType, c.mediaType) << label;
        EXPECT_EQ(header(answer, "Cache-Control"), c.cacheControl) << label;
        // Vary is expected on the plain answer too. Without it, a shared cache could hand one
        // client's encoding to another that cannot read it.
        EXPECT_EQ(header(answer, "Vary"), "Accept-Encoding") << label;
        // Both sides are optionals, so for a plain answer the header must be missing altogether.
        EXPECT_EQ(header(answer, "Content-Encoding"), c.brotli ? std::optional<std::string>("br") : std::nullopt)
            << label;
        EXPECT_EQ(answer.storedBrotli.has_value(), c.brotli) << label;
        if (c.brotli) {
            // The stored bytes replace the body, so a compressed answer must not carry a second,
            // plain copy.
            EXPECT_TRUE(answer.response.body.empty()) << label;
        }
        EXPECT_EQ(sentBody(answer), c.body) << label;
    }
}

TEST(PageAnswer, TheContentPolicyStaysOnHtmlAnswers) {
    for (const bool brotli : {true, false}) {
        EXPECT_EQ(header(answerPage(fixturePage().table(), "/", FIXTURE_POLICY, brotli), "Content-Security-Policy"),
                  FIXTURE_POLICY);
        // The icon must come without the header, whichever encoding is sent.
        EXPECT_EQ(header(answerPage(fixturePage().table(), "/favicon.svg", FIXTURE_POLICY, brotli),
                         "Content-Security-Policy"),
                  std::nullopt);
    }
}

// The document asks for the page's WebAssembly by its packed name; a page
// without one asks for nothing.
TEST(PageAnswer, TheDocumentPreloadsTheProgram) {
    const FixtureTable withProgram(
        {{"/index.html", FIXTURE_SKELETON}, {"/favicon.svg", "<svg/>"}, {"/assets/index-J02umlUH.wasm", "\0asm"}});
    // The crossorigin attribute matters: a browser reuses a preload for a later fetch only if the
    // two requests are made in the same mode.
    const std::string preload = "<./assets/index-J02umlUH.wasm>; rel=preload; as=fetch; crossorigin";
    EXPECT_EQ(header(answerPage(withProgram.table(), "/", FIXTURE_POLICY, true), "Link"), preload);
    EXPECT_EQ(header(answerPage(withProgram.table(), "/index.html", FIXTURE_POLICY, false), "Link"), preload);
    EXPECT_EQ(header(answerPage(withProgram.table(), "/favicon.svg", FIXTURE_POLICY, true), "Link"), std::nullopt);
    // The shared fixture has no WebAssembly file, so its document must come without a Link header.
    EXPECT_EQ(header(answerPage(fixturePage().table(), "/", FIXTURE_POLICY, true), "Link"), std::nullopt);
}

// A page without skeleton, and a hashed name that is not packed: neither
// is answered with a page, nor kept.
TEST(PageAnswer, WhatNoFileAnswersIsNotFoundUncompressed) {
    const FixtureTable withoutSkeleton({{"/favicon.svg", "<svg/>"}});
    // Pointers let both pages stand in one list without being copied; fixturePage() returns a
    // reference, so its address can be taken.
    const std::pair<const FixtureTable*, std::string_view> cases[] = {
        {&withoutSkeleton, "/"},
        {&fixturePage(), "/assets/index-XXXXXXXX.css"},
    };
    for (const auto& [page, target] : cases) {
        // Brotli is accepted here, yet the short error text must arrive plain.
        const PageAnswer answer = answerPage(page->table(), target, FIXTURE_POLICY, true);
        EXPECT_EQ(answer.response.status, 404) << target;
        EXPECT_FALSE(answer.storedBrotli) << target;
        EXPECT_EQ(header(answer, "Content-Encoding"), std::nullopt) << target;
        // This holds for the hashed path as well: if the 404 were marked immutable, a client could
        // go on missing the file after it had been added.
        EXPECT_EQ(header(answer, "Cache-Control"), "no-cache") << target;
        EXPECT_EQ(answer.response.body, "Not Found\n") << target;
    }
}
