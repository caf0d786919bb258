#pragma once

#include <string>
#include <string_view>

#include "update/minisign_secret_key.hpp"

// Writes what minisign writes, for the release tool: signature files and
// public-key files.
namespace tessmoor::update {

// The text of a minisign signature file for `bytes`: the prehashed form
// ("ED": Ed25519 over the BLAKE2b-512 hash of the bytes), the trusted
// comment (which must hold no line end), and the global signature over the
// signature followed by the trusted comment.
std::string signatureFileText(const MinisignSecretKey& key, std::string_view bytes, std::string_view trustedComment);

// The text of the public-key file that belongs to the secret key, as
// `minisign -G` writes it.
std::string publicKeyFileText(const MinisignSecretKey& key);

}  // namespace tessmoor::update
