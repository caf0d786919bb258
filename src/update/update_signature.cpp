/*
 * Decides whether a downloaded package may be installed. verifyUpdateSignature decodes the key and
 * the signature file, signatureFailure does the cryptographic checks, and signedVersionFailure
 * looks at the trusted comment last. That order matters: the comment is mere text until the global
 * signature has been checked over it, so its version proves something only afterwards. A step that
 * fails ends the check with a failure text, and an empty result is the sign of success.
 */
#include "update/update_signature.hpp"

#include <algorithm>
#include <array>
#include <span>

#include <sodium.h>

#include "update/base64_bytes.hpp"
#include "update/minisign_format.hpp"
#include "update/minisign_public_key.hpp"
#include "update/minisign_signature.hpp"
#include "update/signed_version.hpp"

namespace tessmoor::update {

namespace {

constexpr std::string_view INVALID_ENCODING = "Invalid encoding in minisign data";
constexpr std::string_view FIELD_NOT_BASE64 =
    "The `signature` field is not valid Base64: it must hold the whole minisign signature file, Base64-encoded";
constexpr std::string_view DIFFERENT_KEY = "The signature was created with a different key than the one provided";
constexpr std::string_view UNEXPECTED_ALGORITHM = "Unexpected signature algorithm";
constexpr std::string_view VERIFICATION_FAILED = "The signature verification failed";

std::span<const unsigned char> bytesOf(std::string_view text) {
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

// libsodium returns 0 for a valid signature and -1 otherwise, hence the comparison with 0.
bool verifies(const Ed25519Signature& signature, std::span<const unsigned char> message, const MinisignPublicKey& key) {
    return crypto_sign_verify_detached(signature.data(), message.data(), message.size(), key.key.data()) == 0;
}

bool verifiesOverBytes(const Ed25519Signature& signature, std::string_view package, const MinisignPublicKey& key) {
    return verifies(signature, bytesOf(package), key);
}

bool verifiesOverHash(const Ed25519Signature& signature, std::string_view package, const MinisignPublicKey& key) {
    const std::span<const unsigned char> bytes = bytesOf(package);
    // The full 64 bytes are needed: the output length is a parameter of BLAKE2b, so a shorter hash
    // would not be a prefix of this one and the signature would not match.
    std::array<unsigned char, crypto_generichash_BYTES_MAX> hash{};
    crypto_generichash(hash.data(), hash.size(), bytes.data(), bytes.size(), nullptr, 0);
    return verifies(signature, hash, key);
}

// Ties an algorithm mark to the way the package is checked. A further algorithm needs its own row
// in SIGNED_CONTENTS; a mark without a row is rejected.
struct SignedContent {
    std::string_view mark;
    bool (*verifies)(const Ed25519Signature&, std::string_view package, const MinisignPublicKey&);
};

constexpr std::array<SignedContent, 2> SIGNED_CONTENTS{
    {{ED25519_MARK, verifiesOverBytes}, {PREHASHED_ED25519_MARK, verifiesOverHash}}};

bool globalSignatureVerifies(const MinisignSignature& signature, const MinisignPublicKey& key) {
    // The signature's raw bytes come first and the comment follows with nothing between: 64 + 20 =
    // 84 bytes for a comment of 20. Another order or a separator would make the check fail.
    std::string message(signature.signature.begin(), signature.signature.end());
    message += signature.trustedComment;
    return verifies(signature.globalSignature, bytesOf(message), key);
}

std::optional<std::string> signatureFailure(const MinisignSignature& signature, std::string_view package,
                                            const MinisignPublicKey& key) {
    // Comparing key ids gives a clearer message for the wrong key; the proof itself comes from the
    // checks below.
    if (signature.keyId != key.keyId) return std::string(DIFFERENT_KEY);
    const auto content = std::find_if(SIGNED_CONTENTS.begin(), SIGNED_CONTENTS.end(),
                                      [&](const SignedContent& entry) { return entry.mark == signature.algorithm; });
    if (content == SIGNED_CONTENTS.end()) return std::string(UNEXPECTED_ALGORITHM);
    // sodium_init gives 1 when it has already run, so only a negative result is a failure. The
    // chain stops at the first check that fails, and all three share one text.
    if (sodium_init() < 0 || !content->verifies(signature.signature, package, key) ||
        !globalSignatureVerifies(signature, key))
        return std::string(VERIFICATION_FAILED);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> verifyUpdateSignature(std::string_view publicKeySetting, std::string_view signatureField,
                                                 std::string_view packageBytes, std::string_view manifestVersion) {
    const std::optional<MinisignPublicKey> key = readPublicKeySetting(publicKeySetting);
    if (!key) return std::string(INVALID_ENCODING);
    const std::optional<std::string> signatureFile = decodeBase64(signatureField);
    if (!signatureFile) return std::string(FIELD_NOT_BASE64);
    const std::optional<MinisignSignature> signature = readSignatureFile(*signatureFile);
    if (!signature) return std::string(INVALID_ENCODING);
    if (std::optional<std::string> failure = signatureFailure(*signature, packageBytes, *key)) return failure;
    return signedVersionFailure(signature->trustedComment, manifestVersion);
}

}  // namespace tessmoor::update
