/*
 * Builds ZIP archives in memory for tests, and alters finished ones in ways a normal writer would
 * not. libzip writes the entries into a memory buffer, whose bytes are then copied out. The
 * altering functions work on those bytes directly: they look for header signatures and rewrite
 * 32-bit fields at fixed offsets behind them. A failed step throws, so a test does not go on with
 * a half-built archive.
 */
#include "update/zip_archive_builder.hpp"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <stdexcept>

namespace tessmoor::testing {
namespace {

void require(bool done, const char* what) {
    if (!done) throw std::runtime_error(std::string("could not build the test archive: ") + what);
}

void addFile(zip_t* archive, const ArchiveEntry& entry) {
    // The final 0 leaves the buffer with the caller. libzip reads it when the archive is closed,
    // so the entry must live until then.
    zip_source_t* content = zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
    require(content != nullptr, "content");
    const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), content, ZIP_FL_ENC_UTF_8);
    require(index >= 0, "file");
    const zip_int32_t method = entry.storage == Storage::Stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
    require(zip_set_file_compression(archive, index, method, 0) == 0, "compression");
    if (entry.kind == EntryKind::Link) {
        // A Unix file mode belongs in the upper 16 bits of the external attributes; its type bits
        // are what make the entry a link.
        const zip_uint32_t linkMode = (S_IFLNK | 0777) << 16;
        require(zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, linkMode) == 0, "link");
    }
}

void addEntry(zip_t* archive, const ArchiveEntry& entry) {
    if (entry.kind == EntryKind::Folder) {
        require(zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8) >= 0, "folder");
    } else {
        addFile(archive, entry);
    }
}

// Call this after the archive is closed, since the buffer holds the finished archive from then on.
std::vector<std::uint8_t> contentOf(zip_source_t* source) {
    zip_stat_t stat;
    require(zip_source_stat(source, &stat) == 0 && zip_source_open(source) == 0, "result");
    std::vector<std::uint8_t> bytes(stat.size);
    const zip_int64_t read = zip_source_read(source, bytes.data(), bytes.size());
    zip_source_close(source);
    // A short read or an error, which is -1, both differ from the expected size.
    require(read == static_cast<zip_int64_t>(bytes.size()), "reading the result");
    return bytes;
}

std::uint32_t littleEndianAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    std::uint32_t value = 0;
    // The lowest byte comes first: 78 56 34 12 gives 0x12345678. A position past the end throws.
    for (int shift = 0; shift < 32; shift += 8) value |= std::uint32_t{bytes.at(at++)} << shift;
    return value;
}

void putLittleEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes.at(at++) = static_cast<std::uint8_t>(value >> shift);
}

// Changes the field `offset` bytes into every header that begins with
// `signature`.
template <typename Change>
void changeInHeaders(std::vector<std::uint8_t>& archive, std::string_view signature, std::size_t offset,
                     Change change) {
    auto header = archive.begin();
    while ((header = std::search(header, archive.end(), signature.begin(), signature.end())) != archive.end()) {
        const std::size_t at = static_cast<std::size_t>(header - archive.begin()) + offset;
        // Overwrites four bytes in place. The vector does not change its size, so the iterator
        // stays valid.
        putLittleEndian(archive, at, change(littleEndianAt(archive, at)));
        // Steps past the start of this signature; otherwise the search would find the same header
        // for ever.
        ++header;
    }
}

std::vector<std::uint8_t> emptyArchive() {
    // The end record alone: its signature and, up to its fixed length of 22 bytes, zeros for the
    // counts, the sizes and the offset.
    std::vector<std::uint8_t> bytes{'P', 'K', 5, 6};
    bytes.resize(22);
    return bytes;
}

constexpr std::string_view localHeader = "PK\x03\x04";
constexpr std::string_view centralHeader = "PK\x01\x02";
constexpr std::string_view centralEnd = "PK\x05\x06";

}  // namespace

std::vector<std::uint8_t> zipArchive(const std::vector<ArchiveEntry>& entries) {
    zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, nullptr);
    require(source != nullptr, "buffer");
    // Closing the archive gives up one reference to the source. This second one keeps the buffer
    // readable afterwards and is released at the end.
    zip_source_keep(source);
    zip_t* archive = zip_open_from_source(source, ZIP_TRUNCATE, nullptr);
    require(archive != nullptr, "archive");
    for (const ArchiveEntry& entry : entries) addEntry(archive, entry);
    require(zip_close(archive) == 0, "closing");
    // libzip deletes an archive left without entries; one is only its end record.
    std::vector<std::uint8_t> bytes = zip_source_is_deleted(source) ? emptyArchive() : contentOf(source);
    zip_source_free(source);
    return bytes;
}

std::vector<std::uint8_t> withBytesReplaced(std::vector<std::uint8_t> archive, std::string_view from,
                                            std::string_view to) {
    // Equal lengths keep the sizes and offsets stored in the headers right.
    require(from.size() == to.size(), "replacement of another length");
    auto at = archive.begin();
    while ((at = std::search(at, archive.end(), from.begin(), from.end())) != archive.end()) {
        // Goes on behind the replacement, so replaced bytes are not searched again. This needs a
        // `from` that is not empty, or the position would not advance.
        at = std::copy(to.begin(), to.end(), at);
    }
    return archive;
}

std::vector<std::uint8_t> claimingUncompressedSize(std::vector<std::uint8_t> archive, std::uint32_t size) {
    const auto claimed = [size](std::uint32_t) { return size; };
    // The size is stored twice, 22 bytes into the local header and 24 into the central one. Both
    // are set so that they agree.
    changeInHeaders(archive, localHeader, 22, claimed);
    changeInHeaders(archive, centralHeader, 24, claimed);
    return archive;
}

std::vector<std::uint8_t> withSpanningMarker(const std::vector<std::uint8_t>& archive) {
    std::vector<std::uint8_t> marked{'P', 'K', '0', '0'};
    marked.insert(marked.end(), archive.begin(), archive.end());
    // The marker pushes everything back by its 4 bytes, so a first entry recorded at 0 is now at
    // 4. The entries' offsets and the end record's offset of the directory both need this.
    const auto shifted = [](std::uint32_t offset) { return offset + 4; };
    changeInHeaders(marked, centralHeader, 42, shifted);
    changeInHeaders(marked, centralEnd, 16, shifted);
    return marked;
}

}  // namespace tessmoor::testing
