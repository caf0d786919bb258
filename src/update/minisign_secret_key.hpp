#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "update/minisign_format.hpp"
#include "update/or_failure.hpp"

// minisign's secret-key file: an untrusted-comment line and the Base64 of
// the algorithm marks ("Ed", then "Sc" for a password-protected key or two
// zero bytes for one without, then "B2"), the scrypt salt and limits, and
// the sealed part: the key id, the Ed25519 secret key and a BLAKE2b-256
// checksum, XOR-ed with a stream derived from the password when there is one.
namespace tessmoor::update {

inline constexpr std::size_t SECRET_KEY_BYTES = 64;
inline constexpr std::size_t SCRYPT_SALT_BYTES = 32;
inline constexpr std::size_t SECRET_KEY_CHECKSUM_BYTES = 32;
inline constexpr std::size_t SEALED_KEY_BYTES = KEY_ID_BYTES + SECRET_KEY_BYTES + SECRET_KEY_CHECKSUM_BYTES;

// A key file as read, not yet opened.
struct SealedSecretKey {
    bool passwordProtected = false;
    std::array<unsigned char, SCRYPT_SALT_BYTES> salt{};
    std::uint64_t opsLimit = 0;
    std::uint64_t memoryLimit = 0;
    std::array<unsigned char, SEALED_KEY_BYTES> sealed{};
};

// An opened secret key; its bytes are wiped when it goes.
struct MinisignSecretKey {
    KeyId keyId{};
    // The Ed25519 secret key: the seed, then the public key.
    std::array<unsigned char, SECRET_KEY_BYTES> key{};

    MinisignSecretKey() = default;
    MinisignSecretKey(const MinisignSecretKey&) = default;
    MinisignSecretKey& operator=(const MinisignSecretKey&) = default;
    ~MinisignSecretKey();

    std::array<unsigned char, PUBLIC_KEY_BYTES> publicKey() const;
};

// How opening a key fails.
inline constexpr const char* WRONG_PASSWORD = "the password does not open the secret key";

// Reads the text of a secret-key file. Nothing for anything else, for other
// algorithms, and for scrypt limits far above minisign's own (2^25
// operations, 1 GiB), which would keep the machine busy for nothing.
std::optional<SealedSecretKey> readSecretKeyFile(std::string_view text);

// Opens a read key with its password (ignored for a key without one). Fails
// when the checksum does not hold, which for a protected key means a wrong
// password.
OrFailure<MinisignSecretKey> openSecretKey(const SealedSecretKey& sealed, std::string_view password);

}  // namespace tessmoor::update
