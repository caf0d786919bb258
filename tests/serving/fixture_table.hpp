#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "serving/asset_table.hpp"

namespace tessmoor::testing {

// The bytes of `text` compressed with brotli, as the page build packs them.
std::vector<unsigned char> compressBrotli(std::string_view text);

// A small packed page: paths and contents given in the clear, held compressed.
class FixtureTable {
public:
    using File = std::pair<std::string, std::string>;  // path with leading "/", content

    explicit FixtureTable(std::initializer_list<File> files);
    FixtureTable(const FixtureTable&) = delete;
    FixtureTable& operator=(const FixtureTable&) = delete;

    shell::AssetTable table() const { return assets_; }

private:
    std::vector<std::string> paths_;
    std::vector<std::vector<unsigned char>> contents_;
    std::vector<shell::Asset> assets_;  // views into the two above
};

}  // namespace tessmoor::testing
