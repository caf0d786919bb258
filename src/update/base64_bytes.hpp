#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tessmoor::update {

// The bytes that a standard Base64 text (with its "=" padding) stands for.
// Nothing when the text holds anything else, even white space, or when its
// last character carries bits that no byte uses.
std::optional<std::string> decodeBase64(std::string_view text);

// The same, and nothing unless the text stands for exactly `size` bytes.
std::optional<std::string> decodeBase64Exactly(std::string_view text, std::size_t size);

// The standard Base64 text of the bytes, with its "=" padding.
std::string encodeBase64(std::string_view bytes);

}  // namespace tessmoor::update
