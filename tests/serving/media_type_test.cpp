/*
 * Checks how a file's media type is chosen: by a signature in its leading bytes, failing that by
 * its extension, and failing both as application/octet-stream. A single parameterised test runs
 * over a table of names, contents and expected types.
 */
#include <gtest/gtest.h>

#include "support/case_names.hpp"

#include <string>

#include "serving/media_type.hpp"

using tessmoor::shell::mediaTypeOf;

namespace {

// The full eight-byte PNG signature. The four bytes "\x89PNG" alone are not enough, as the
// "/cut.bin" case shows.
const std::string PNG = "\x89PNG\r\n\x1a\n";
const std::string HTML = "text/html;charset=utf-8";

// The name and type are views of literals or of HTML, which live as long as the program; the bytes
// are owned, since some cases join them together or hold a NUL.
struct TypeCase {
    std::string_view name;
    std::string bytes;
    std::string_view type;
};

// Names the case in a failure, in place of its bytes.
void PrintTo(const TypeCase& c, std::ostream* out) { *out << c.name; }

class MediaTypeTest : public testing::TestWithParam<TypeCase> {};

TEST_P(MediaTypeTest, ComesFromLeadingBytesThenExtension) {
    EXPECT_EQ(mediaTypeOf(GetParam().name, GetParam().bytes), GetParam().type);
}

// HTML is recognised in any letter case, behind a byte order mark and white space, but the tag
// name has to end: "<html>" counts, "<htmlish>" and a bare "<html" do not. Extensions ignore case
// as well. Only a dot in the last segment starts one, so "/v1.2/notes" has none.
INSTANTIATE_TEST_SUITE_P(
    Files, MediaTypeTest,
    testing::Values(
        // leading bytes win over the extension
        TypeCase{"/icon-192.png", PNG + "IHDR", "image/png"}, TypeCase{"/picture.svg", PNG, "image/png"},
        TypeCase{"/f.ttf", "wOFF\x00\x01", "font/woff"}, TypeCase{"/f.woff", "wOF2....", "font/woff2"},
        TypeCase{"/page.txt", "<!DOCTYPE html><title>x</title>", HTML},
        TypeCase{"/data", "\xEF\xBB\xBF \r\n\t<HTML lang=\"en\">", HTML}, TypeCase{"/x.js", "<html>", HTML},
        TypeCase{"/x.js", "  <!doctype HTML >", HTML},
        // not quite a signature: the extension decides
        TypeCase{"/notes.txt", "<htmlish>", "text/plain"}, TypeCase{"/notes.txt", "<html", "text/plain"},
        TypeCase{"/cut.bin", "\x89PNG", "application/octet-stream"}, TypeCase{"/x.css", "x <html>", "text/css"},
        // by extension
        TypeCase{"/index.html", "plain words", HTML},
        TypeCase{"/assets/index-DW2ETzR_.js", "export{}", "text/javascript"},
        TypeCase{"/assets/index-DgsvMjGP.css", "body{}", "text/css"},
        TypeCase{"/favicon.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", "image/svg+xml"},
        TypeCase{"/empty.png", "", "image/png"}, TypeCase{"/f.woff", "", "font/woff"},
        TypeCase{"/f.woff2", "", "font/woff2"}, TypeCase{"/manifest.webmanifest", "{}", "application/manifest+json"},
        TypeCase{"/game.wasm", std::string("\0asm", 4), "application/wasm"},
        TypeCase{"/seasons.json", "{}", "application/json"}, TypeCase{"/favicon.ico", "", "image/x-icon"},
        TypeCase{"/robots.txt", "", "text/plain"}, TypeCase{"/SHOUT.CSS", "", "text/css"},
        // no extension, or one nobody knows
        TypeCase{"/LICENSE", "MIT", "application/octet-stream"},
        TypeCase{"/v1.2/notes", "", "application/octet-stream"},
        TypeCase{"/archive.tar.zz", "", "application/octet-stream"},
        TypeCase{"/trailing.", "", "application/octet-stream"}),
    CaseNumber());

}  // namespace
