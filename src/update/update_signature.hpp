#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessmoor::update {

// Checks a downloaded update package against its minisign signature and the
// updater's public key: the key ids match, the signature verifies over the
// package ("Ed": its bytes; "ED": their BLAKE2b-512 hash), the global
// signature verifies over the signature and the trusted comment, and the
// comment's version fields name the manifest's version.
//   publicKeySetting  the standard Base64 of the public-key file's text
//   signatureField    the manifest's `signature`: the standard Base64 of the
//                     signature file's text
// Gives nothing when the package may be installed, else the failure's text.
std::optional<std::string> verifyUpdateSignature(std::string_view publicKeySetting, std::string_view signatureField,
                                                 std::string_view packageBytes, std::string_view manifestVersion);

}  // namespace tessmoor::update
