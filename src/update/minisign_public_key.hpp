#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "update/minisign_format.hpp"

namespace tessmoor::update {

struct MinisignPublicKey {
    KeyId keyId{};
    std::array<unsigned char, PUBLIC_KEY_BYTES> key{};
};

// Reads the updater's public key setting: the standard Base64 of a minisign
// public-key file, whose untrusted-comment line is followed by the key line
// (the Base64 of "Ed", the key id and the Ed25519 key). Nothing for
// anything else.
std::optional<MinisignPublicKey> readPublicKeySetting(std::string_view setting);

// Reads the text of a minisign public-key file itself.
std::optional<MinisignPublicKey> readPublicKeyFile(std::string_view text);

}  // namespace tessmoor::update
