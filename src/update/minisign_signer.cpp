/*
 * Builds the text of minisign signature and public-key files from an opened secret key. A
 * signature file takes two Ed25519 signings in a fixed order: first the hash of the content, then
 * that signature joined with the trusted comment. Binary fields are joined as strings before they
 * are Base64-encoded.
 */
#include "update/minisign_signer.hpp"

#include <array>

#include <sodium.h>

#include "update/base64_bytes.hpp"
#include "update/minisign_format.hpp"

namespace tessmoor::update {

namespace {

constexpr std::string_view SIGNATURE_COMMENT = "signature from tessmoor-cli secret key";
constexpr std::string_view PUBLIC_KEY_COMMENT = "minisign public key ";

// The view points into the array and must not outlive it; callers with a temporary array copy the
// bytes within the same expression.
template <std::size_t N>
std::string_view textOf(const std::array<unsigned char, N>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), N};
}

Ed25519Signature signatureOver(const MinisignSecretKey& key, std::string_view message) {
    Ed25519Signature signature{};
    // The length pointer may be null because a detached Ed25519 signature has a fixed size of 64
    // bytes.
    crypto_sign_detached(signature.data(), nullptr, reinterpret_cast<const unsigned char*>(message.data()),
                         message.size(), key.key.data());
    return signature;
}

std::string blake2b512(std::string_view bytes) {
    // crypto_generichash_BYTES_MAX is 64, which makes this the 512-bit form; the null key below
    // makes it an unkeyed hash.
    std::array<unsigned char, crypto_generichash_BYTES_MAX> hash{};
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                       nullptr, 0);
    return std::string(textOf(hash));
}

}  // namespace

std::string signatureFileText(const MinisignSecretKey& key, std::string_view bytes, std::string_view trustedComment) {
    const Ed25519Signature signature = signatureOver(key, blake2b512(bytes));
    // The raw signature bytes go in, not their Base64, and the comment goes in without its prefix,
    // just as readSignatureFile stores it.
    const Ed25519Signature global = signatureOver(key, std::string(textOf(signature)) + std::string(trustedComment));
    const std::string signatureLine = encodeBase64(std::string(PREHASHED_ED25519_MARK) +
                                                   std::string(textOf(key.keyId)) + std::string(textOf(signature)));
    return std::string(UNTRUSTED_COMMENT_PREFIX) + std::string(SIGNATURE_COMMENT) + "\n" + signatureLine + "\n" +
           std::string(TRUSTED_COMMENT_PREFIX) + std::string(trustedComment) + "\n" + encodeBase64(textOf(global)) +
           "\n";
}

std::string publicKeyFileText(const MinisignSecretKey& key) {
    const std::string keyLine =
        encodeBase64(std::string(ED25519_MARK) + std::string(textOf(key.keyId)) + std::string(textOf(key.publicKey())));
    return std::string(UNTRUSTED_COMMENT_PREFIX) + std::string(PUBLIC_KEY_COMMENT) + keyIdText(key.keyId) + "\n" +
           keyLine + "\n";
}

}  // namespace tessmoor::update
