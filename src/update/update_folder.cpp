/*
 * Makes the folder for one update and writes the installer into it. Both names start with the text
 * from namePrefix, whose parts have gone through safeNamePiece, so a "/" in a version can't lead
 * to another directory. The folder comes first, since writeInstaller needs its path.
 */
#include "update/update_folder.hpp"

#include <stdlib.h>

#include <filesystem>

#include "update/linux/file_writing.hpp"

namespace tessmoor::update {
namespace {

// Two pieces and the dash give a prefix of at most 129 bytes; "-updater-" and six characters bring
// a folder name to 144, below the usual Linux limit of 255.
constexpr std::size_t longestNamePiece = 64;

bool isKeptInNames(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '+' ||
           c == '-' || c == '_';
}

std::string namePrefix(const UpdateNames& names) {
    return safeNamePiece(names.product) + "-" + safeNamePiece(names.version);
}

}  // namespace

std::string safeNamePiece(std::string_view text) {
    std::string piece(text.substr(0, longestNamePiece));
    for (char& c : piece) {
        if (!isKeptInNames(c)) c = '_';
    }
    return piece.empty() ? "_" : piece;
}

OrFailure<std::string> makeUpdateFolder(const UpdateNames& names, const std::string& parent) {
    std::string path = parent + "/" + namePrefix(names) + "-updater-XXXXXX";
    // mkdtemp replaces the six X in place, so `path` holds the real name afterwards; the X must
    // stay at the end of the template.
    if (!mkdtemp(path.data()))
        return OrFailure<std::string>::failed(systemFailure("could not make a folder in", parent));
    return OrFailure<std::string>::success(std::move(path));
}

OrFailure<std::string> makeUpdateFolder(const UpdateNames& names) {
    std::error_code error;
    const std::filesystem::path parent = std::filesystem::temp_directory_path(error);
    if (error) return OrFailure<std::string>::failed("no temporary folder for the update: " + error.message());
    return makeUpdateFolder(names, parent.string());
}

OrFailure<std::string> writeInstaller(const std::string& folder, const UpdateNames& names, InstallerExtension extension,
                                      const FileContent& content) {
    std::string path = folder + "/" + namePrefix(names) + "-installer" + std::string(dotted(extension));
    if (MaybeFailure failure = writeNewFile(path, content, 0700)) return OrFailure<std::string>::failed(*failure);
    return OrFailure<std::string>::success(std::move(path));
}

}  // namespace tessmoor::update
