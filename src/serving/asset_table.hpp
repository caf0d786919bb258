#pragma once

#include <span>
#include <string_view>

namespace tessmoor::shell {

// One file of the page: its path with a leading "/" and its bytes,
// brotli-compressed.
struct Asset {
    std::string_view path;
    std::span<const unsigned char> brotli;
};

using AssetTable = std::span<const Asset>;

// The page's files as packed at build time (a generated source).
AssetTable pageAssets();

}  // namespace tessmoor::shell
