#include "update/zip_package.hpp"

#include <zip.h>

#include <memory>
#include <new>

#include "update/installer_extension.hpp"
#include "update/package_kind.hpp"

namespace tessmoor::update {
namespace {

constexpr std::size_t readChunk = 64 * 1024;
// The file type in a Unix mode, as archives made on Unix record it, whatever
// system reads them.
constexpr zip_uint32_t unixFileTypeBits = 0170000;
constexpr zip_uint32_t unixRegularFile = 0100000;

struct ArchiveDiscarder {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveDiscarder>;

struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using OpenFile = std::unique_ptr<zip_file_t, FileCloser>;

using Unpacking = OrFailure<UnpackedFile>;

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
    return Archive(archive);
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

Unpacking readLimited(zip_t* archive, zip_uint64_t index, std::string name, std::uint64_t limit) {
    const auto unreadable = [&](const char* reason) {
        return Unpacking::failed("the file " + quoted(name) + " in the update archive cannot be read: " + reason);
    };
    const OpenFile file(zip_fopen_index(archive, index, 0));
    if (!file) return unreadable(zip_strerror(archive));
    std::vector<std::uint8_t> bytes;
    for (;;) {
        const std::size_t had = bytes.size();
        bytes.resize(had + readChunk);
        const zip_int64_t got = zip_fread(file.get(), bytes.data() + had, readChunk);
        if (got < 0) return unreadable(zip_file_strerror(file.get()));
        bytes.resize(had + static_cast<std::size_t>(got));
        if (bytes.size() > limit) {
            return Unpacking::failed("the file " + quoted(name) + " in the update archive unpacks to more than " +
                                     std::to_string(limit) + " bytes");
        }
        if (got == 0) return Unpacking::success({std::move(name), std::move(bytes)});
    }
}

Unpacking unpackFrom(zip_t* archive, const EntryChoice& choice, std::uint64_t limit) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        const char* name = zip_get_name(archive, index, 0);
        if (name && isChosenFile(archive, index, name, choice)) return readLimited(archive, index, name, limit);
    }
    return Unpacking::failed(choice.failureWhenAbsent);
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

OrFailure<UnpackedFile> unpackChosenFile(std::span<const std::uint8_t> archive, const EntryChoice& choice,
                                         std::uint64_t limit) {
    try {
        std::string failure;
        const Archive opened = openArchive(archive, failure);
        return opened ? unpackFrom(opened.get(), choice, limit) : Unpacking::failed(failure);
    } catch (const std::bad_alloc&) {
        return Unpacking::failed("not enough memory to unpack the update archive");
    }
}

}  // namespace tessmoor::update
