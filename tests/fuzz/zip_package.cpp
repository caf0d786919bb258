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

void check(std::span<const std::uint8_t> archive, const update::EntryChoice& choice) {
    const auto result = update::unpackChosenFile(archive, choice, unpackLimit);
    fuzzing::require(result.value.has_value() == result.failure.empty(), "either a file or the reason for none");
    if (!result.value) return;
    fuzzing::require(result.value->bytes.size() <= unpackLimit, "never more bytes than the limit");
    fuzzing::require(choice.matches(result.value->name), "only a chosen file");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> archive(data, size);
    check(archive, {"no file", [](std::string_view) { return true; }});
    check(archive, update::windowsInstallerChoice());
    check(archive, update::programChoice("tessmoor"));
    return 0;
}
