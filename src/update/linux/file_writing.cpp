/*
 * Writes update files so that their bytes reach the disk before success is reported. writeNewFile
 * creates the file and hands it to writeSyncAndClose, which pulls the content through writeAll;
 * syncFolder is a separate step for the new name to last too.
 */
#include "update/linux/file_writing.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tessmoor::update {
namespace {

MaybeFailure writeAll(int file, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(file, bytes.data(), bytes.size());
        // A signal interrupted the call before it wrote anything, so the same bytes are tried
        // again.
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return systemFailure("could not write the update");
        // write may take just part of the piece: after 4096 of 10000 bytes, 5904 remain for the
        // next round.
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return std::nullopt;
}

}  // namespace

std::string systemFailure(std::string_view action, std::string_view subject) {
    const int error = errno;
    std::string text(action);
    if (!subject.empty()) text.append(" ").append(subject);
    return text + ": " + std::strerror(error);
}

MaybeFailure writeSyncAndClose(int file, const FileContent& content) {
    MaybeFailure failure = content([file](std::span<const std::uint8_t> piece) { return writeAll(file, piece); });
    if (!failure && fsync(file) != 0) failure = systemFailure("could not flush the update to the disk");
    // close comes first in the condition so that it also runs after a failure, whose earlier
    // reason is kept.
    if (close(file) != 0 && !failure) failure = systemFailure("could not finish writing the update");
    return failure;
}

MaybeFailure writeNewFile(const std::string& path, const FileContent& content, mode_t mode) {
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    // Returns before the unlink below, so a file that already stood at `path` is not deleted.
    if (file < 0) return systemFailure("could not create", path);
    MaybeFailure failure = writeSyncAndClose(file, content);
    if (failure) unlink(path.c_str());
    return failure;
}

MaybeFailure syncFolder(const std::string& folder) {
    const int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) return systemFailure("could not open", folder);
    MaybeFailure failure;
    // The text is built before close, which may change errno.
    if (fsync(handle) != 0) failure = systemFailure("could not flush the folder", folder);
    close(handle);
    return failure;
}

}  // namespace tessmoor::update
