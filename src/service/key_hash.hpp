#pragma once

#include <string>
#include <string_view>

// A player key is a bearer secret: the service keeps and compares only its
// hash, never the key itself.
namespace tessmoor::service {

// BLAKE2b-256 of the key's text, as 64 lower-case hexadecimal digits. Keys
// carry at least 100 random bits, so an unsalted hash cannot be reversed by
// trying keys.
std::string keyHash(std::string_view key);

}  // namespace tessmoor::service
