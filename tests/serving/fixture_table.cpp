/*
 * Packs texts with brotli and builds from them the asset table that the serving tests ask for
 * pages.
 */
#include "serving/fixture_table.hpp"

#include <brotli/encode.h>

namespace tessmoor::testing {

std::vector<unsigned char> compressBrotli(std::string_view text) {
    // The buffer starts at the library's upper bound for this length; the encoder then replaces
    // size with the bytes it wrote, and the rest is cut off.
    std::vector<unsigned char> compressed(BrotliEncoderMaxCompressedSize(text.size()));
    std::size_t size = compressed.size();
    BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, text.size(),
                          reinterpret_cast<const std::uint8_t*>(text.data()), &size, compressed.data());
    compressed.resize(size);
    return compressed;
}

FixtureTable::FixtureTable(std::initializer_list<File> files) {
    for (const auto& [path, content] : files) {
        paths_.push_back(path);
        contents_.push_back(compressBrotli(content));
    }
    // The assets are views, so they are made only after both vectors have stopped growing. A later
    // push_back could move the strings and leave earlier views dangling.
    for (std::size_t i = 0; i < files.size(); ++i) assets_.push_back({paths_[i], contents_[i]});
}

}  // namespace tessmoor::testing
