/*
 * Unwraps a minisign public key in layers: the setting's Base64 gives the file's text, its second
 * line gives the raw bytes, and those are cut into key id and key. Any layer that does not fit
 * yields nothing.
 */
#include "update/minisign_public_key.hpp"

#include <string>

#include "update/base64_bytes.hpp"
#include "update/minisign_format.hpp"

namespace tessmoor::update {

namespace {

std::optional<MinisignPublicKey> readKeyLine(std::string_view line) {
    // Exactly 2 + 8 + 32 = 42 bytes, so the takeBytes calls below cannot run past the end.
    const std::optional<std::string> bytes =
        decodeBase64Exactly(line, ALGORITHM_MARK_BYTES + KEY_ID_BYTES + PUBLIC_KEY_BYTES);
    if (!bytes || !bytes->starts_with(ED25519_MARK)) return std::nullopt;
    std::string_view rest = *bytes;
    rest.remove_prefix(ALGORITHM_MARK_BYTES);
    MinisignPublicKey key;
    key.keyId = takeBytes<KEY_ID_BYTES>(rest);
    key.key = takeBytes<PUBLIC_KEY_BYTES>(rest);
    return key;
}

}  // namespace

std::optional<MinisignPublicKey> readPublicKeySetting(std::string_view setting) {
    // The key is copied out into arrays, so it may outlive this text.
    const std::optional<std::string> text = decodeBase64(setting);
    if (!text) return std::nullopt;
    return readPublicKeyFile(*text);
}

std::optional<MinisignPublicKey> readPublicKeyFile(std::string_view text) {
    const auto lines = minisignLines(text, 2);
    if (!lines || !(*lines)[0].starts_with(UNTRUSTED_COMMENT_PREFIX)) return std::nullopt;
    return readKeyLine((*lines)[1]);
}

}  // namespace tessmoor::update
