#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessmoor::packing {

// One file of the page as it will be served.
struct PageFile {
    std::string path;  // served path, with a leading "/"
    std::string bytes;
    bool hashedName;  // served under a name that carries a hash of its content
};

// Eight characters from the content, safe in a file name (no hyphen).
std::string contentHash(std::string_view bytes);

// "/assets/index.js" with hash "AbC123_z" -> "/assets/index-AbC123_z.js".
std::string withHash(std::string_view path, std::string_view hash);

// Gives every file marked hashedName its content-hashed name and rewrites the
// references to it in the page's text files. A file is hashed only once every
// file it refers to has its final name, so a hash covers the references too.
// Throws std::runtime_error when files refer to each other in a circle.
void nameByContent(std::vector<PageFile>& files);

// A C++ source that defines tessmoor::shell::pageAssets() over the files,
// each compressed with brotli.
std::string assetTableSource(const std::vector<PageFile>& files);

std::string brotliCompress(std::string_view bytes);

}  // namespace tessmoor::packing
