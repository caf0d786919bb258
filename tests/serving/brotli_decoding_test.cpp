#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "serving/brotli_decoding.hpp"
#include "serving/fixture_table.hpp"

using tessmoor::shell::decompressBrotli;
using tessmoor::testing::compressBrotli;

namespace {

TEST(BrotliDecoding, RestoresTheBytesOfOneStream) {
    std::string large;
    for (int i = 0; large.size() < 100'000; ++i) large += std::to_string(i * 7919) + ",";
    for (const std::string& text : {std::string(), std::string("tessmoor"), std::string("a\0b", 3), large}) {
        EXPECT_EQ(decompressBrotli(compressBrotli(text)), text);
    }
}

TEST(BrotliDecoding, RefusesAnythingButExactlyOneStream) {
    const std::vector<unsigned char> whole = compressBrotli("tessmoor tiles");
    std::vector<unsigned char> followed = whole;
    followed.push_back(0);
    const std::vector<std::vector<unsigned char>> broken{
        {}, {0xff, 0xff, 0xff, 0xff}, {whole.begin(), whole.end() - 1}, followed};
    for (const auto& bytes : broken) EXPECT_EQ(decompressBrotli(bytes), std::nullopt);
}

}  // namespace
