/*
 * Converts between bytes and Base64 text with libsodium, sizing the buffers beforehand and
 * trimming them to the real length afterwards.
 */
#include "update/base64_bytes.hpp"

#include <sodium.h>

namespace tessmoor::update {

std::optional<std::string> decodeBase64(std::string_view text) {
    // Four characters give at most three bytes; padding makes it fewer, so "QUI=" gets room for 3
    // and is cut to 2 below.
    std::string bytes(text.size() / 4 * 3, '\0');
    std::size_t length = 0;
    // The null ignore list makes blanks an error, and the null end pointer makes unread trailing
    // text one.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(),
                          nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
        return std::nullopt;
    bytes.resize(length);
    return bytes;
}

std::optional<std::string> decodeBase64Exactly(std::string_view text, std::size_t size) {
    std::optional<std::string> bytes = decodeBase64(text);
    if (!bytes || bytes->size() != size) return std::nullopt;
    return bytes;
}

std::string encodeBase64(std::string_view bytes) {
    std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    text.pop_back();  // the terminating NUL
    return text;
}

}  // namespace tessmoor::update
