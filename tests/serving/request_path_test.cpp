/*
 * Checks how a request path picks an entry of the packed table, and the percent decoding that this
 * relies on. The table of requests covers the order of steps: cut off the query and fragment,
 * decode escapes once, refuse names that may not be asked for, then try the exact name, the HTML
 * fallbacks and at last the skeleton. Separate tests use tables that lack the skeleton or hold
 * names with parent segments.
 */
#include <gtest/gtest.h>

#include "support/case_names.hpp"

#include <string>

#include "serving/fixture_table.hpp"
#include "serving/percent_decoding.hpp"
#include "serving/request_path.hpp"

using tessmoor::shell::decodePercentEscapes;
using tessmoor::shell::findAsset;
using tessmoor::testing::FixtureTable;

namespace {

const FixtureTable& page() {
    // Static, so that the assets found, which are views into this table, stay valid after the
    // call. Two names hold a percent sign that starts no valid escape, to be matched as written.
    static const FixtureTable table({
        {"/index.html", "skeleton"},
        {"/assets/index-DgsvMjGP.css", "style"},
        {"/favicon.svg", "icon"},
        {"/about.html", "about"},
        {"/docs/index.html", "docs"},
        {"/a b.txt", "spaced"},
        {"/100%zz.txt", "broken escape"},
        {"/100%.txt", "lone percent"},
    });
    return table;
}

// The request and the entry that answers it; "" for none (404).
struct PathCase {
    // Owned, since some requests are put together at run time and one has a NUL as its last
    // character.
    std::string request;
    std::string_view found;
};

// Names the case in a failure, in place of its bytes.
void PrintTo(const PathCase& c, std::ostream* out) { *out << testing::PrintToString(c.request); }

class RequestPathTest : public testing::TestWithParam<PathCase> {};

TEST_P(RequestPathTest, NamesTheEntryThatAnswers) {
    const auto* asset = findAsset(page().table(), GetParam().request);
    // No entry of the table has an empty path, so an empty result always means that nothing was
    // found.
    EXPECT_EQ(asset ? asset->path : "", GetParam().found);
}

const std::string LONG_NAME(100'000, 'a');

// "/favicon.svg//" loses one slash and becomes "/favicon.svg/", whose last segment is empty and
// has no extension, hence the skeleton. "/100%25zz.txt" decodes to "/100%zz.txt" and is not
// decoded again. "/%2e%2e/favicon.svg" shows that parent segments are looked for after decoding.
// "/assetsbook" is a route because "assets" counts only as a whole segment. "/about%00" gets
// nothing at all, not even the skeleton.
INSTANTIATE_TEST_SUITE_P(
    Requests, RequestPathTest,
    testing::Values(
        // the skeleton for the root and for the page's routes
        PathCase{"/", "/index.html"}, PathCase{"", "/index.html"}, PathCase{"/index.html", "/index.html"},
        PathCase{"/levels", "/index.html"}, PathCase{"/?debug", "/index.html"}, PathCase{"#top", "/index.html"},
        PathCase{"/levels/3", "/index.html"}, PathCase{"/tessmoor/", "/index.html"},
        // a file the page does not have is no route: under "assets/", or named with an extension
        PathCase{"/assets/index-XXXXXXXX.css", ""}, PathCase{"/tessmoor/assets/index-DgsvMjGP.css", ""},
        PathCase{"/assets/fonts", ""}, PathCase{"/assets", ""}, PathCase{"/assets/", ""},
        PathCase{"/no/such/file.js", ""}, PathCase{"/robots.txt?x=1", ""}, PathCase{"//favicon.svg", ""},
        PathCase{"/.well-known", ""}, PathCase{"/assetsbook", "/index.html"},
        // query text and fragments are cut off, one trailing slash is dropped
        PathCase{"/assets/index-DgsvMjGP.css?v=3", "/assets/index-DgsvMjGP.css"},
        PathCase{"/assets/index-DgsvMjGP.css#top?x", "/assets/index-DgsvMjGP.css"},
        PathCase{"/favicon.svg/", "/favicon.svg"}, PathCase{"/favicon.svg//", "/index.html"},
        // ".html" and "/index.html" fallbacks
        PathCase{"/about", "/about.html"}, PathCase{"/about/", "/about.html"}, PathCase{"/docs", "/docs/index.html"},
        PathCase{"/docs/?page=2", "/docs/index.html"},
        // percent escapes decode once; broken ones stay as written
        PathCase{"/%61bout", "/about.html"}, PathCase{"/a%20b.txt", "/a b.txt"},
        PathCase{"/favicon%2Esvg", "/favicon.svg"}, PathCase{"/100%zz.txt", "/100%zz.txt"},
        PathCase{"/100%.txt", "/100%.txt"}, PathCase{"/100%25zz.txt", "/100%zz.txt"}, PathCase{"/%", "/index.html"},
        PathCase{"/%2", "/index.html"}, PathCase{"/assets%2Fnone.js", ""},
        // parent segments, NUL bytes and overlong names name nothing at all
        PathCase{"/../favicon.svg", ""}, PathCase{"/assets/../favicon.svg", ""}, PathCase{"/%2e%2e/favicon.svg", ""},
        PathCase{"/..", ""}, PathCase{"/favicon.svg%00", ""}, PathCase{std::string("/favicon.svg\0", 13), ""},
        PathCase{"/about%00", ""}, PathCase{"/" + LONG_NAME, ""}, PathCase{"/" + LONG_NAME + "?" + LONG_NAME, ""}),
    CaseNumber());

TEST(RequestPath, ParentSegmentsNeverNameAFileEvenWhenOneIsPackedUnderThatName) {
    // Both dotted names are in the table and would match exactly, and the skeleton is there to
    // fall back on, so only the refusal of parent segments can give null.
    const FixtureTable table({{"/index.html", "skeleton"}, {"/../secret.txt", "outside"}, {"/a/../b", "dotted"}});
    EXPECT_EQ(findAsset(table.table(), "/../secret.txt"), nullptr);
    EXPECT_EQ(findAsset(table.table(), "/a/../b"), nullptr);
}

TEST(RequestPath, NothingAnswersWithoutASkeleton) {
    // Without "/index.html" the root and the routes have nothing to fall back on, while an exact
    // name still works.
    const FixtureTable table({{"/favicon.svg", "icon"}});
    EXPECT_EQ(findAsset(table.table(), "/levels"), nullptr);
    EXPECT_EQ(findAsset(table.table(), "/"), nullptr);
    EXPECT_EQ(findAsset(table.table(), "/favicon.svg")->path, "/favicon.svg");
}

struct DecodingCase {
    std::string_view text;
    // Owned, because a decoded text may hold a NUL byte, as "%00" does.
    std::string decoded;
};

// Names the case in a failure, in place of its bytes.
void PrintTo(const DecodingCase& c, std::ostream* out) { *out << c.text; }

class PercentDecodingTest : public testing::TestWithParam<DecodingCase> {};

TEST_P(PercentDecodingTest, DecodesCompleteEscapesOnly) {
    EXPECT_EQ(decodePercentEscapes(GetParam().text), GetParam().decoded);
}

// "%2525" gives "%25": the first escape becomes "%", and the "25" after it is not read again. In
// "%%41" the first percent sign has no two hex digits behind it and stays, then "%41" becomes "A".
// A plus sign is left alone, unlike in form data.
INSTANTIATE_TEST_SUITE_P(Texts, PercentDecodingTest,
                         testing::Values(DecodingCase{"", ""}, DecodingCase{"plain", "plain"},
                                         DecodingCase{"a%20b", "a b"}, DecodingCase{"%41%62", "Ab"},
                                         DecodingCase{"%2f%2F", "//"}, DecodingCase{"%2525", "%25"},
                                         DecodingCase{"%%41", "%A"}, DecodingCase{"%", "%"}, DecodingCase{"%4", "%4"},
                                         DecodingCase{"a%4g", "a%4g"}, DecodingCase{"%zz", "%zz"},
                                         DecodingCase{"a+b", "a+b"}, DecodingCase{"%00", std::string(1, '\0')},
                                         DecodingCase{"%ff", "\xff"}),
                         CaseNumber());

}  // namespace
