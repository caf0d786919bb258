/*
 * Maps a request path to a file of the updates folder and reads its bytes. Reading goes through
 * updateFile, which joins the name to the folder only after isPlainFileName accepts it; as that
 * admits no "/", the joined path names a direct child of the folder.
 */
#include "service/update_files.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace tessmoor::service {

namespace {

// Plain range comparisons do not depend on the locale, and bytes above 0x7F fail them whether char
// is signed or not.
bool isFileNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

}  // namespace

bool isPlainFileName(std::string_view name) {
    return !name.empty() && name.size() <= 128 && name.front() != '.' &&
           std::all_of(name.begin(), name.end(), isFileNameCharacter);
}

std::optional<std::filesystem::path> updateFile(const std::filesystem::path& folder, std::string_view path) {
    if (!path.starts_with(UPDATES_PREFIX)) return std::nullopt;
    const std::string_view name = path.substr(UPDATES_PREFIX.size());
    if (!isPlainFileName(name)) return std::nullopt;
    return folder / std::filesystem::path(std::string(name));
}

std::optional<std::string> readUpdateFile(const std::filesystem::path& folder, std::string_view path) {
    const std::optional<std::filesystem::path> file = updateFile(folder, path);
    std::error_code error;
    // With the error code overload a failed lookup gives false instead of throwing.
    if (!file || !std::filesystem::is_regular_file(*file, error)) return std::nullopt;
    std::ifstream stream(*file, std::ios::binary);
    if (!stream) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) return std::nullopt;
    return bytes;
}

}  // namespace tessmoor::service
