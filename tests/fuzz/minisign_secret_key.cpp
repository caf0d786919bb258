// The release tool's reader of minisign secret-key files with outside bytes.
// A key read without a password opens only when its halves belong together,
// and then signs what its own public key verifies. Keys with a password are
// read but not opened: scrypt at minisign's limits takes seconds.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "property.hpp"
#include "update/base64_bytes.hpp"
#include "update/minisign_public_key.hpp"
#include "update/minisign_secret_key.hpp"
#include "update/minisign_signer.hpp"
#include "update/update_signature.hpp"

using namespace tessmoor;
using namespace tessmoor::update;

namespace {

constexpr std::string_view PACKAGE = "tessmoor fuzz package";

void checkOpenedKey(const MinisignSecretKey& key) {
    const std::string publicKeyFile = publicKeyFileText(key);
    const std::optional<MinisignPublicKey> publicKey = readPublicKeyFile(publicKeyFile);
    fuzzing::require(publicKey && publicKey->keyId == key.keyId && publicKey->key == key.publicKey(),
                     "an opened key's public-key file reads back");
    const std::string signature = signatureFileText(key, PACKAGE, "version:1.0.0");
    fuzzing::require(!verifyUpdateSignature(encodeBase64(publicKeyFile), encodeBase64(signature), PACKAGE, "1.0.0"),
                     "an opened key signs what its public key verifies");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::optional<SealedSecretKey> sealed = readSecretKeyFile(input);
    if (!sealed || sealed->passwordProtected) return 0;
    const OrFailure<MinisignSecretKey> opened = openSecretKey(*sealed, "");
    fuzzing::require(opened.value.has_value() == opened.failure.empty(), "a key opens or says why not");
    if (opened.value) checkOpenedKey(*opened.value);
    return 0;
}
