#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "update/minisign_format.hpp"

namespace tessmoor::update {

struct MinisignSignature {
    // "Ed" signs the bytes themselves, "ED" their BLAKE2b-512 hash; the
    // reader takes any two bytes and leaves the judgement to the check.
    std::string algorithm;
    KeyId keyId{};
    Ed25519Signature signature{};
    // The text after "trusted comment: ", without the line end.
    std::string trustedComment;
    // Signs `signature` followed by `trustedComment`.
    Ed25519Signature globalSignature{};
};

// Reads the text of a minisign signature file: an untrusted-comment line,
// the signature line (the Base64 of the algorithm mark, the key id and the
// signature), the trusted-comment line and the Base64 of the global
// signature. Nothing for anything else.
std::optional<MinisignSignature> readSignatureFile(std::string_view text);

}  // namespace tessmoor::update
