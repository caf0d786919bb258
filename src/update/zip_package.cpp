#include "update/zip_package.hpp"

#include <zip.h>

#include <memory>
#include <new>
#include <vector>

#include "update/installer_extension.hpp"
#include "update/package_kind.hpp"

namespace tessmoor::update {
namespace {

constexpr std::size_t readChunk = 64 * 1024;
constexpr const char* OUT_OF_MEMORY = "not enough memory to unpack the update archive";
// The file type in a Unix mode, as archives made on Unix record it, whatever
// system reads them.
constexpr zip_uint32_t unixFileTypeBits = 0170000;
constexpr zip_uint32_t unixRegularFile = 0100000;

// Shared by the chosen file's writer, which may outlive the choosing.
using Archive = std::shared_ptr<zip_t>;

struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using OpenFile = std::unique_ptr<zip_file_t, FileCloser>;

using Choosing = OrFailure<ChosenFile>;

// The archive over the caller's bytes, read in place. Nothing when libzip
// cannot read them as a ZIP archive, and then `failure` says why.
Archive openArchive(std::span<const std::uint8_t> bytes, std::string& failure) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!archive) {
        failure = std::string("the update package is not a readable ZIP archive: ") + zip_error_strerror(&error);
        zip_source_free(source);  // the archive owns it once it opened
    }
    zip_error_fini(&error);
    return archive ? Archive(archive, zip_discard) : nullptr;
}

bool namesFolder(std::string_view name) { return name.empty() || name.ends_with('/') || name.ends_with('\\'); }

// Entries made on Unix carry their file type; only regular files count.
bool isOtherThanRegularFile(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return true;
    const auto type = (attributes >> 16) & unixFileTypeBits;
    return system == ZIP_OPSYS_UNIX && type != 0 && type != unixRegularFile;
}

bool isChosenFile(zip_t* archive, zip_uint64_t index, std::string_view name, const EntryChoice& choice) {
    return !namesFolder(name) && !isOtherThanRegularFile(archive, index) && choice.matches(name);
}

std::string quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

std::string tooLargeText(std::string_view name, std::uint64_t limit) {
    return "the file " + quoted(name) + " in the update archive unpacks to more than " + std::to_string(limit) +
           " bytes";
}

std::string unreadableText(std::string_view name, const char* reason) {
    return "the file " + quoted(name) + " in the update archive cannot be read: " + reason;
}

// The size the archive's headers give for an entry; 0 when they give none.
zip_uint64_t declaredSize(zip_t* archive, zip_uint64_t index) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) return 0;
    return stat.size;
}

// Gives an entry to `sink` a chunk at a time as it comes out, counting the
// bytes whatever the headers said.
MaybeFailure unpackEntry(zip_t* archive, zip_uint64_t index, const std::string& name, std::uint64_t limit,
                         const PieceSink& sink) {
    const OpenFile entry(zip_fopen_index(archive, index, 0));
    if (!entry) return unreadableText(name, zip_strerror(archive));
    std::vector<std::uint8_t> chunk(readChunk);
    std::uint64_t unpacked = 0;
    for (;;) {
        const zip_int64_t got = zip_fread(entry.get(), chunk.data(), chunk.size());
        if (got < 0) return unreadableText(name, zip_file_strerror(entry.get()));
        if (got == 0) return std::nullopt;
        unpacked += static_cast<std::uint64_t>(got);
        if (unpacked > limit) return tooLargeText(name, limit);
        if (MaybeFailure failure = sink({chunk.data(), static_cast<std::size_t>(got)})) return failure;
    }
}

FileContent unpacked(Archive archive, zip_uint64_t index, std::string name, std::uint64_t limit) {
    return [archive = std::move(archive), index, name = std::move(name), limit](const PieceSink& sink) -> MaybeFailure {
        try {
            return unpackEntry(archive.get(), index, name, limit, sink);
        } catch (const std::bad_alloc&) {
            return OUT_OF_MEMORY;
        }
    };
}

Choosing chooseIn(const Archive& archive, const EntryChoice& choice, std::uint64_t limit) {
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        const char* name = zip_get_name(archive.get(), index, 0);
        if (!name || !isChosenFile(archive.get(), index, name, choice)) continue;
        if (declaredSize(archive.get(), index) > limit) return Choosing::failed(tooLargeText(name, limit));
        return Choosing::success({name, unpacked(archive, index, name, limit)});
    }
    return Choosing::failed(choice.failureWhenAbsent);
}

}  // namespace

EntryChoice windowsInstallerChoice() {
    return {INVALID_PACKAGE_FORMAT, [](std::string_view name) { return installerExtensionOf(name).has_value(); }};
}

EntryChoice programChoice(std::string programFileName) {
    std::string absent = "the update archive holds no program named " + quoted(programFileName);
    return {std::move(absent), [wanted = std::move(programFileName)](std::string_view name) {
                return name.substr(name.find_last_of("/\\") + 1) == wanted;
            }};
}

OrFailure<ChosenFile> chooseFile(std::span<const std::uint8_t> archive, const EntryChoice& choice,
                                 std::uint64_t limit) {
    try {
        std::string failure;
        const Archive opened = openArchive(archive, failure);
        return opened ? chooseIn(opened, choice, limit) : Choosing::failed(failure);
    } catch (const std::bad_alloc&) {
        return Choosing::failed(OUT_OF_MEMORY);
    }
}

}  // namespace tessmoor::update
