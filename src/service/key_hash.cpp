/*
 * Hashes a key without salt or secret, so equal keys give equal text that can serve as a lookup
 * key.
 */
#include "service/key_hash.hpp"

#include <array>

#include <sodium.h>

namespace tessmoor::service {

std::string keyHash(std::string_view key) {
    std::array<unsigned char, crypto_generichash_BYTES> hash{};
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(key.data()), key.size(),
                       nullptr, 0);
    // 32 bytes give 64 digits, plus one place for the terminating zero that sodium_bin2hex writes
    // and pop_back removes.
    std::string hex(hash.size() * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), hash.data(), hash.size());
    hex.pop_back();
    return hex;
}

}  // namespace tessmoor::service
