#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessmoor::testing {

enum class EntryKind { File, Folder, Link };
enum class Storage { Deflated, Stored };

// One entry of a test archive; a link's content is its target.
struct ArchiveEntry {
    std::string name;
    std::string content;
    EntryKind kind = EntryKind::File;
    Storage storage = Storage::Deflated;
};

// A ZIP archive with these entries, in this order, made by libzip's writer.
std::vector<std::uint8_t> zipArchive(const std::vector<ArchiveEntry>& entries);

// The archive with every occurrence of `from` replaced by `to` (of the same
// length), e.g. to put a NUL into an entry's name in both of its headers.
std::vector<std::uint8_t> withBytesReplaced(std::vector<std::uint8_t> archive, std::string_view from,
                                            std::string_view to);

// The archive with every header's uncompressed size set to `size`.
std::vector<std::uint8_t> claimingUncompressedSize(std::vector<std::uint8_t> archive, std::uint32_t size);

// The archive behind the temporary spanning marker "PK00" that some tools
// write before a split archive that needed one piece only; its offsets
// count the marker.
std::vector<std::uint8_t> withSpanningMarker(const std::vector<std::uint8_t>& archive);

}  // namespace tessmoor::testing
