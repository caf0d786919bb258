/*
 * Packs texts with the fixture's compressBrotli and checks what the two decoders make of them. The
 * decoder for whole streams gives back the exact bytes or nothing at all, whereas the one for the
 * start of a stream gives as much as it can decode, up to a count. Damaged streams are made by
 * cutting, extending or replacing the packed bytes.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "serving/brotli_decoding.hpp"
#include "serving/fixture_table.hpp"

using tessmoor::shell::decompressBrotli;
using tessmoor::shell::decompressBrotliStart;
using tessmoor::testing::compressBrotli;

namespace {

TEST(BrotliDecoding, RestoresTheBytesOfOneStream) {
    std::string large;
    for (int i = 0; large.size() < 100'000; ++i) large += std::to_string(i * 7919) + ",";
    // The explicit length keeps the NUL and the "b" behind it; without it the string would end
    // after "a".
    for (const std::string& text : {std::string(), std::string("tessmoor"), std::string("a\0b", 3), large}) {
        EXPECT_EQ(decompressBrotli(compressBrotli(text)), text);
    }
}

TEST(BrotliDecoding, RefusesAnythingButExactlyOneStream) {
    const std::vector<unsigned char> whole = compressBrotli("tessmoor tiles");
    std::vector<unsigned char> followed = whole;
    followed.push_back(0);
    // In turn: no bytes at all, bytes that form no stream, a stream short of its last byte, and a
    // whole stream with one byte too many.
    const std::vector<std::vector<unsigned char>> broken{
        {}, {0xff, 0xff, 0xff, 0xff}, {whole.begin(), whole.end() - 1}, followed};
    for (const auto& bytes : broken) EXPECT_EQ(decompressBrotli(bytes), std::nullopt);
}

TEST(BrotliDecoding, TheStartOfAStreamStopsAtTheCountOrTheEnd) {
    struct Case {
        std::string text;
        std::size_t count;
        std::string start;
    };
    std::string large;
    for (int i = 0; large.size() < 100'000; ++i) large += std::to_string(i * 7919) + ",";
    // A count beyond the end gives the whole text, and a count of 0 gives an empty one.
    const Case cases[] = {
        {"tessmoor tiles", 8, "tessmoor"},  {"tessmoor", 512, "tessmoor"}, {"tessmoor", 0, ""}, {"", 4, ""},
        {large, 512, large.substr(0, 512)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decompressBrotliStart(compressBrotli(c.text), c.count), c.start)
            << c.text.substr(0, 20) << ", " << c.count;
    }
}

TEST(BrotliDecoding, TheStartOfABrokenStreamIsWhatDecodesBeforeTheFault) {
    std::string large;
    for (int i = 0; large.size() < 100'000; ++i) large += std::to_string(i * 7919) + ",";
    const std::vector<unsigned char> whole = compressBrotli(large);
    const std::vector<unsigned char> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2));
    const std::string start = decompressBrotliStart(cut, large.size());
    // How much comes out of half a stream is left open; it must be less than the whole text and
    // agree with its beginning.
    EXPECT_LT(start.size(), large.size());
    EXPECT_EQ(start, large.substr(0, start.size()));
    EXPECT_EQ(decompressBrotliStart(std::vector<unsigned char>{0xff, 0xff, 0xff, 0xff}, 16), "");
}

}  // namespace
