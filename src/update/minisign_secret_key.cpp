/*
 * Reads a minisign secret-key file and opens it in two steps. readSecretKeyFile checks only the
 * layout and returns the still sealed key with its scrypt settings; openSecretKey then removes the
 * password's stream, if there is one, and checks the checksum and the two key halves before
 * handing the key out. Buffers that held the stream or the opened key are wiped with
 * sodium_memzero on the way.
 */
#include "update/minisign_secret_key.hpp"

#include <algorithm>
#include <string>

#include <sodium.h>

#include "update/base64_bytes.hpp"
#include "update/minisign_format.hpp"

namespace tessmoor::update {

namespace {

constexpr std::string_view CHECKSUM_MARK = "B2";
constexpr std::string_view SCRYPT_MARK = "Sc";
// The length is given because a view made from the literal alone would end at the first zero byte.
constexpr std::string_view NO_KDF_MARK{"\0\0", 2};
constexpr std::size_t LIMIT_BYTES = 8;
// In file order: the three marks, the salt, the two limits and the sealed part.
constexpr std::size_t KEY_FILE_BYTES =
    3 * ALGORITHM_MARK_BYTES + SCRYPT_SALT_BYTES + 2 * LIMIT_BYTES + SEALED_KEY_BYTES;
// The file itself names the cost of its scrypt run; these two bounds keep it from asking for
// unlimited time or more than 4 GiB.
constexpr std::uint64_t MAX_OPS_LIMIT = std::uint64_t{1} << 30;
constexpr std::uint64_t MAX_MEMORY_LIMIT = std::uint64_t{1} << 32;

std::uint64_t takeLittleEndian(std::string_view& bytes) {
    std::uint64_t value = 0;
    // Starts at the last byte, the most significant one: 00 01 followed by zeros gives 256.
    // Without the cast, a byte above 127 could be sign-extended and spoil the higher bits.
    for (std::size_t i = LIMIT_BYTES; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[i]);
    bytes.remove_prefix(LIMIT_BYTES);
    return value;
}

std::string_view takeMark(std::string_view& bytes) {
    const std::string_view mark = bytes.substr(0, ALGORITHM_MARK_BYTES);
    bytes.remove_prefix(ALGORITHM_MARK_BYTES);
    return mark;
}

// Needs exactly KEY_FILE_BYTES bytes, which the caller has made sure of: the take functions do not
// check the length, and each moves the view on, so their order is the file's layout.
std::optional<SealedSecretKey> sealedKeyOf(std::string_view bytes) {
    const std::string_view signatureMark = takeMark(bytes);
    const std::string_view kdfMark = takeMark(bytes);
    const std::string_view checksumMark = takeMark(bytes);
    if (signatureMark != ED25519_MARK || checksumMark != CHECKSUM_MARK ||
        (kdfMark != SCRYPT_MARK && kdfMark != NO_KDF_MARK))
        return std::nullopt;
    SealedSecretKey key;
    key.passwordProtected = kdfMark == SCRYPT_MARK;
    key.salt = takeBytes<SCRYPT_SALT_BYTES>(bytes);
    key.opsLimit = takeLittleEndian(bytes);
    key.memoryLimit = takeLittleEndian(bytes);
    key.sealed = takeBytes<SEALED_KEY_BYTES>(bytes);
    // Without a password the limits are never used, so their values do not matter then.
    if (key.passwordProtected && (key.opsLimit > MAX_OPS_LIMIT || key.memoryLimit > MAX_MEMORY_LIMIT))
        return std::nullopt;
    return key;
}

// The sealed part XOR-ed with the password's scrypt stream.
std::optional<std::array<unsigned char, SEALED_KEY_BYTES>> unsealed(const SealedSecretKey& key,
                                                                    std::string_view password) {
    std::array<unsigned char, SEALED_KEY_BYTES> stream{};
    // Fails when scrypt cannot get its memory. A wrong password does not fail here: it gives a
    // different stream, which the checksum reveals later.
    if (crypto_pwhash_scryptsalsa208sha256(stream.data(), stream.size(), password.data(), password.size(),
                                           key.salt.data(), key.opsLimit, key.memoryLimit) != 0)
        return std::nullopt;
    std::array<unsigned char, SEALED_KEY_BYTES> opened{};
    std::transform(key.sealed.begin(), key.sealed.end(), stream.begin(), opened.begin(),
                   [](unsigned char a, unsigned char b) { return static_cast<unsigned char>(a ^ b); });
    // The stream and the key file together give the secret key, so it must not linger on the
    // stack.
    sodium_memzero(stream.data(), stream.size());
    return opened;
}

// BLAKE2b-256 over the signature mark, the key id and the secret key.
std::array<unsigned char, SECRET_KEY_CHECKSUM_BYTES> checksumOf(const MinisignSecretKey& key) {
    std::array<unsigned char, SECRET_KEY_CHECKSUM_BYTES> checksum{};
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, checksum.size());
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(ED25519_MARK.data()), ED25519_MARK.size());
    crypto_generichash_update(&state, key.keyId.data(), key.keyId.size());
    crypto_generichash_update(&state, key.key.data(), key.key.size());
    crypto_generichash_final(&state, checksum.data(), checksum.size());
    return checksum;
}

// minisign -W leaves the checksum of a key without a password at zero.
bool checksumHolds(const MinisignSecretKey& key, std::string_view checksum, bool passwordProtected) {
    const std::array<unsigned char, SECRET_KEY_CHECKSUM_BYTES> expected = checksumOf(key);
    const bool unset = std::all_of(checksum.begin(), checksum.end(), [](char byte) { return byte == 0; });
    // A zero checksum passes only for a key without a password; under a password it has to match
    // like any other. `checksum` must be as long as `expected`, whose size sets how many bytes are
    // compared.
    return (!passwordProtected && unset) || sodium_memcmp(expected.data(), checksum.data(), expected.size()) == 0;
}

// The secret key's second half is the public key that its first half, the
// seed, makes.
bool halvesAgree(const MinisignSecretKey& key) {
    std::array<unsigned char, PUBLIC_KEY_BYTES> derived{};
    std::array<unsigned char, SECRET_KEY_BYTES> remade{};
    crypto_sign_seed_keypair(derived.data(), remade.data(), key.key.data());
    // The remade key is the secret key again, so it is wiped at once.
    sodium_memzero(remade.data(), remade.size());
    return derived == key.publicKey();
}

}  // namespace

// Runs for each copy of the key, so every one wipes its own bytes.
MinisignSecretKey::~MinisignSecretKey() { sodium_memzero(key.data(), key.size()); }

std::array<unsigned char, PUBLIC_KEY_BYTES> MinisignSecretKey::publicKey() const {
    std::array<unsigned char, PUBLIC_KEY_BYTES> half{};
    std::copy(key.end() - PUBLIC_KEY_BYTES, key.end(), half.begin());
    return half;
}

std::optional<SealedSecretKey> readSecretKeyFile(std::string_view text) {
    const auto lines = minisignLines(text, 2);
    if (!lines || !(*lines)[0].starts_with(UNTRUSTED_COMMENT_PREFIX)) return std::nullopt;
    const std::optional<std::string> bytes = decodeBase64Exactly((*lines)[1], KEY_FILE_BYTES);
    if (!bytes) return std::nullopt;
    return sealedKeyOf(*bytes);
}

OrFailure<MinisignSecretKey> openSecretKey(const SealedSecretKey& sealed, std::string_view password) {
    using Result = OrFailure<MinisignSecretKey>;
    // sodium_init returns 1 when the library is already running, so only a negative value is a
    // failure.
    if (sodium_init() < 0) return Result::failed("libsodium cannot start");
    std::optional<std::array<unsigned char, SEALED_KEY_BYTES>> opened =
        sealed.passwordProtected ? unsealed(sealed, password) : sealed.sealed;
    if (!opened) return Result::failed("scrypt cannot derive the key's stream: not enough memory?");
    std::string_view bytes(reinterpret_cast<const char*>(opened->data()), opened->size());
    MinisignSecretKey key;
    key.keyId = takeBytes<KEY_ID_BYTES>(bytes);
    key.key = takeBytes<SECRET_KEY_BYTES>(bytes);
    // The two takes have left just the checksum in `bytes`. It is a view into `opened`, so the
    // comparison has to come before the wipe.
    const bool holds = checksumHolds(key, bytes, sealed.passwordProtected);
    sodium_memzero(opened->data(), opened->size());
    if (!holds) return Result::failed(sealed.passwordProtected ? WRONG_PASSWORD : "the secret key's checksum is wrong");
    // Also catches damage in a key without a password whose checksum is unset, which checksumHolds
    // lets through.
    if (!halvesAgree(key)) return Result::failed("the secret key is damaged: its halves do not belong together");
    return Result::success(key);
}

}  // namespace tessmoor::update
