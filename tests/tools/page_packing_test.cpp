/*
 * Tests the packing of page files into a program: files are renamed after a hash of their content,
 * references to them are rewritten, and the result is compressed into C++ source text. Renaming
 * and rewriting depend on each other, since a new name inside a file changes that file's own hash,
 * so much of the testing is about the order of the work. Compression is checked by a round trip
 * through the Brotli decoder.
 */
#include <gtest/gtest.h>

#include <brotli/decode.h>

#include <algorithm>

#include "page_packing.hpp"

using namespace tessmoor::packing;

namespace {

// Holds up to 65536 decoded bytes; a longer result makes the decoder report an error instead of
// success.
std::string decompress(const std::string& packed) {
    std::string out(1 << 16, '\0');
    // Goes in as the room available and comes back as the number of bytes decoded, to which the
    // buffer is then cut.
    std::size_t size = out.size();
    const auto result = BrotliDecoderDecompress(packed.size(), reinterpret_cast<const std::uint8_t*>(packed.data()),
                                                &size, reinterpret_cast<std::uint8_t*>(out.data()));
    EXPECT_EQ(result, BROTLI_DECODER_RESULT_SUCCESS);
    out.resize(size);
    return out;
}

// The prefix must match a file in the list. The reference points into that list, so it is good for
// as long as the list is not changed.
const PageFile& named(const std::vector<PageFile>& files, std::string_view prefix) {
    return *std::find_if(files.begin(), files.end(), [&](const PageFile& f) { return f.path.starts_with(prefix); });
}

}  // namespace

TEST(PagePacking, HashedNamesAreStableAndHyphenFree) {
    const std::string hash = contentHash("body { color: red }");
    EXPECT_EQ(hash.size(), 8u);
    // The hash is joined to the name with a hyphen, so one without hyphens can be told from names
    // such as fredoka-latin-600-normal.
    EXPECT_EQ(hash.find('-'), std::string::npos);
    EXPECT_EQ(contentHash("body { color: red }"), hash);
    EXPECT_NE(contentHash("body { color: blue }"), hash);

    EXPECT_EQ(withHash("/assets/index.js", "AbC123_z"), "/assets/index-AbC123_z.js");
    EXPECT_EQ(withHash("/assets/fredoka-latin-600-normal.woff2", "h"), "/assets/fredoka-latin-600-normal-h.woff2");
    EXPECT_EQ(withHash("/assets/LICENSE", "h"), "/assets/LICENSE-h");
    // The hash goes before the extension of the last path part. A dot in a folder name does not
    // count, so here it goes at the end.
    EXPECT_EQ(withHash("/a.b/file", "h"), "/a.b/file-h");
}

TEST(PagePacking, ReferencesAreRewrittenInDependencyOrder) {
    // The files are listed with users before what they use, so working in list order would fail.
    // The wasm has to be named before the script, the fonts before the style sheet, and the page
    // comes last. The final flag says whether a file is renamed: index.html and favicon.svg keep
    // their paths, though the page's text is still rewritten.
    std::vector<PageFile> files = {
        {"/index.html", R"(<link href="./assets/index.css"><script src="./assets/index.js"></script>)", false},
        {"/assets/index.js", R"(new URL("index.wasm", import.meta.url); "index.json")", true},
        {"/assets/index.wasm", std::string("\0asm", 4), true},
        {"/assets/index.css", "src: url(./f.woff2) format('woff2'), url(./f.woff) format('woff')", true},
        {"/assets/f.woff2", "wOF2", true},
        {"/assets/f.woff", "wOFF", true},
        {"/favicon.svg", "<svg/>", false},
    };
    nameByContent(files);

    std::string wasmName;
    std::string scriptName;
    std::string cssName;
    for (const PageFile& f : files) {
        // "/assets/" has 8 characters, so substr(8) leaves the bare file name.
        if (f.path.ends_with(".wasm")) wasmName = f.path.substr(8);
        if (f.path.ends_with(".js")) scriptName = f.path.substr(8);
        if (f.path.ends_with(".css")) cssName = f.path.substr(8);
    }
    EXPECT_EQ(wasmName, "index-" + contentHash(std::string("\0asm", 4)) + ".wasm");
    EXPECT_EQ(named(files, "/index.html").bytes,
              "<link href=\"./assets/" + cssName + "\"><script src=\"./assets/" + scriptName + "\"></script>");
    const PageFile& js = named(files, "/assets/" + scriptName);
    // index.json is not among the files, so its mention stays as written although it begins like
    // index.wasm.
    EXPECT_EQ(js.bytes, "new URL(\"" + wasmName + "\", import.meta.url); \"index.json\"");
    // Hashing the text before the rewrite would keep the script's name when nothing but the wasm
    // had changed.
    EXPECT_EQ(js.path, withHash("/assets/index.js", contentHash(js.bytes))) << "the hash covers the rewritten text";

    const std::string css = named(files, "/assets/" + cssName).bytes;
    EXPECT_NE(css.find("url(./" + named(files, "/assets/f-").path.substr(8)), std::string::npos);
    // f.woff is also the start of f.woff2, so replacing the shorter name first would spoil the
    // longer one.
    EXPECT_EQ(css.find("f.woff"), std::string::npos) << "both font names, the longer one too";
    EXPECT_EQ(named(files, "/favicon").path, "/favicon.svg");
}

TEST(PagePacking, CircularReferencesAreAnError) {
    // Each script's hash would need the other's final name first, so no order exists.
    std::vector<PageFile> files = {{"/a.js", "import './b.js'", true}, {"/b.js", "import './a.js'", true}};
    EXPECT_THROW(nameByContent(files), std::runtime_error);
}

TEST(PagePacking, TableSourceHoldsEveryFileCompressed) {
    const std::string text(3000, 'x');
    EXPECT_EQ(decompress(brotliCompress(text)), text);
    EXPECT_EQ(decompress(brotliCompress("")), "");

    const std::string source = assetTableSource({{"/index.html", "<!doctype html>", false}, {"/a.png", "PNG", false}});
    // Entries are numbered in list order: the page is file0 and the picture file1.
    EXPECT_NE(source.find("{\"/index.html\", file0}"), std::string::npos);
    EXPECT_NE(source.find("{\"/a.png\", file1}"), std::string::npos);
    EXPECT_NE(source.find("AssetTable tessmoor::shell::pageAssets()"), std::string::npos);
}
