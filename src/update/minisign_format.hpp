#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The pieces that minisign's public-key and signature files share.
namespace tessmoor::update {

inline constexpr std::string_view UNTRUSTED_COMMENT_PREFIX = "untrusted comment: ";
inline constexpr std::string_view TRUSTED_COMMENT_PREFIX = "trusted comment: ";

// Every key line and signature line begins with a two-letter algorithm mark.
inline constexpr std::size_t ALGORITHM_MARK_BYTES = 2;
// Ed25519: a key, or a signature over the file's bytes; over their
// BLAKE2b-512 hash ("prehashed").
inline constexpr std::string_view ED25519_MARK = "Ed";
inline constexpr std::string_view PREHASHED_ED25519_MARK = "ED";
inline constexpr std::size_t KEY_ID_BYTES = 8;
inline constexpr std::size_t PUBLIC_KEY_BYTES = 32;
inline constexpr std::size_t SIGNATURE_BYTES = 64;

using KeyId = std::array<unsigned char, KEY_ID_BYTES>;
using Ed25519Signature = std::array<unsigned char, SIGNATURE_BYTES>;

// A key id as minisign shows it: 16 upper-case hexadecimal digits of the
// little-endian number its bytes hold.
std::string keyIdText(const KeyId& keyId);

// Exactly `count` lines, each without its line end: "\n" or "\r\n", and the
// last one may have none. Nothing for any other number of lines.
std::optional<std::vector<std::string_view>> minisignLines(std::string_view text, std::size_t count);

// Moves the first N bytes of `bytes` into an array; the caller has made sure
// that there are that many.
template <std::size_t N>
std::array<unsigned char, N> takeBytes(std::string_view& bytes) {
    std::array<unsigned char, N> taken{};
    std::memcpy(taken.data(), bytes.data(), N);
    bytes.remove_prefix(N);
    return taken;
}

}  // namespace tessmoor::update
