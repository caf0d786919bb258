#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The desktop update manifests and packages, served from one folder: the
// request path "/updates/tessmoor/" followed by a plain file name names that
// file of the folder, and nothing else in the file system can be named.
namespace tessmoor::service {

inline constexpr std::string_view UPDATES_PREFIX = "/updates/tessmoor/";

// 1 to 128 characters of A to Z, a to z, 0 to 9, ".", "_" and "-", not
// starting with "." (so neither "." nor ".." nor a hidden file).
bool isPlainFileName(std::string_view name);

// The file of `folder` that a (decoded) request path names; none for any
// other path.
std::optional<std::filesystem::path> updateFile(const std::filesystem::path& folder, std::string_view path);

// The bytes of the regular file (or link to one) that a request path names;
// none when there is no such file or it cannot be read.
std::optional<std::string> readUpdateFile(const std::filesystem::path& folder, std::string_view path);

}  // namespace tessmoor::service
