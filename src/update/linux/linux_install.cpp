/*
 * Replaces the program's file by way of a temporary one: the new content is written and flushed
 * beside the old file, then renamed over it, so the path names either the whole old program or the
 * whole new one. The folder's writability decides beforehand whether updating is possible at all.
 */
#include "update/linux/linux_install.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "update/linux/file_writing.hpp"

namespace tessmoor::update {
namespace {

constexpr mode_t executableMode = 0755;

// "/opt/game" gives "/opt", "/game" gives "/", and a bare "game" gives ".".
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Without a slash, npos + 1 wraps round to 0 and the whole path is returned.
std::string baseNameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Fills a file made by mkostemp, which is only for its owner, and makes it
// the executable it will become.
MaybeFailure fillExecutable(int file, const FileContent& content) {
    // fchmod sets the mode exactly, whatever the umask. This branch closes the file itself;
    // otherwise writeSyncAndClose does.
    if (fchmod(file, executableMode) != 0) {
        std::string failure = systemFailure("could not make the new program executable");
        close(file);
        return failure;
    }
    return writeSyncAndClose(file, content);
}

}  // namespace

std::optional<std::string> runningExecutablePath() {
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    return path.string();
}

bool isWritableFolder(const std::string& folder) {
    // Both rights are needed to add or rename entries in a folder, and AT_EACCESS asks for the
    // effective user.
    return faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool updatesManagedElsewhere(const std::string& executablePath, const FolderCheck& writable) {
    return !writable(folderOf(executablePath));
}

MaybeFailure replaceExecutable(const std::string& executablePath, const FileContent& content) {
    const std::string folder = folderOf(executablePath);
    // In the same folder because rename cannot cross file systems. mkostemp overwrites the X's, so
    // `temporary` then names the real file.
    std::string temporary = folder + "/." + baseNameOf(executablePath) + ".update-XXXXXX";
    const int file = mkostemp(temporary.data(), O_CLOEXEC);
    if (file < 0) return systemFailure("could not make a new file in", folder);
    MaybeFailure failure = fillExecutable(file, content);
    if (!failure && rename(temporary.c_str(), executablePath.c_str()) != 0) {
        failure = systemFailure("could not put the new program in place of", executablePath);
    }
    if (failure) {
        unlink(temporary.c_str());
        return failure;
    }
    return syncFolder(folder);
}

}  // namespace tessmoor::update
