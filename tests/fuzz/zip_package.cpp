// An update package's bytes read as a ZIP archive, with a small limit on
// the unpacked size. The input is the whole archive.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "property.hpp"
#include "update/zip_package.hpp"

using namespace tessmoor;

namespace {

constexpr std::uint64_t unpackLimit = 64 * 1024;

// Runs one choice over the archive, from picking an entry to unpacking it piece by piece.
void check(std::span<const std::uint8_t> archive, const update::EntryChoice& choice) {
    const auto chosen = update::chooseFile(archive, choice, unpackLimit);
    fuzzing::require(chosen.value.has_value() == chosen.failure.empty(), "either a file or the reason for none");
    if (!chosen.value) return;
    fuzzing::require(choice.matches(chosen.value->name), "only a chosen file");
    std::uint64_t given = 0;
    const update::MaybeFailure failure = chosen.value->content([&given](std::span<const std::uint8_t> piece) {
        given += piece.size();
        // An empty result reports no failure from the receiver, so any failure returned comes from
        // the reading itself.
        return update::MaybeFailure{};
    });
    // Checked even when unpacking failed midway, so the limit covers the pieces already handed
    // over, not just a finished file.
    fuzzing::require(given <= unpackLimit, "never more bytes than the limit");
    fuzzing::require(!failure || !failure->empty(), "a failure says why");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> archive(data, size);
    // Accepts every name, so entries that the two real choices would pass over can be unpacked
    // too.
    check(archive, {"no file", [](std::string_view) { return true; }});
    check(archive, update::windowsInstallerChoice());
    check(archive, update::programChoice("tessmoor"));
    return 0;
}
