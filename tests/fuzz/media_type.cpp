// The media type of a served file from its name and leading bytes. The input
// is the file name, a line feed, then the file's bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "serving/media_type.hpp"
#include "property.hpp"

using namespace tessmoor;

namespace {

char flippedCase(char c) {
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = std::min(input.find('\n'), input.size());
    const std::string_view name = input.substr(0, newline);
    const std::string_view bytes = input.substr(std::min(newline + 1, input.size()));

    const std::string_view type = shell::mediaTypeOf(name, bytes);
    fuzzing::require(!type.empty(), "every file has a media type");
    std::string otherCase(name);
    std::ranges::transform(otherCase, otherCase.begin(), flippedCase);
    fuzzing::require(shell::mediaTypeOf(otherCase, bytes) == type, "the name's case does not matter");
    return 0;
}
