#include "update/package_kind.hpp"

#include <algorithm>
#include <array>

namespace tessmoor::update {
namespace {

using namespace std::string_view_literals;

struct LeadingBytes {
    PackageKind kind;
    std::string_view bytes;
};

// A ZIP archive begins with a local file header, an empty archive's end
// record, a data descriptor, or the mark of a split archive that fits on
// one disk followed by a local file header.
constexpr std::array<LeadingBytes, 7> KNOWN_BEGINNINGS{{
    {PackageKind::SetupProgram, "\x4D\x5A"sv},
    {PackageKind::WindowsInstaller, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"sv},
    {PackageKind::Zip, "\x50\x4B\x03\x04"sv},
    {PackageKind::Zip, "\x50\x4B\x05\x06"sv},
    {PackageKind::Zip, "\x50\x4B\x07\x08"sv},
    {PackageKind::Zip, "\x50\x4B\x30\x30\x50\x4B\x03\x04"sv},
    {PackageKind::ElfExecutable, "\x7F\x45\x4C\x46"sv},
}};

}  // namespace

PackageKind packageKindOf(std::string_view bytes) {
    const auto known = std::find_if(KNOWN_BEGINNINGS.begin(), KNOWN_BEGINNINGS.end(),
                                    [&](const LeadingBytes& leading) { return bytes.starts_with(leading.bytes); });
    return known == KNOWN_BEGINNINGS.end() ? PackageKind::Unknown : known->kind;
}

}  // namespace tessmoor::update
