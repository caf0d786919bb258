#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tessmoor::cli {

// The bytes of the file an argument names; a file that cannot be read is a
// usage error.
std::string namedFileBytes(const std::string& path);

// Writes the bytes to a hidden file beside `path` and renames it over
// `path`, so that a reader sees the old file or the whole new one. Throws
// std::runtime_error when it cannot.
void replaceFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tessmoor::cli
