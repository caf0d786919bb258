/*
 * Parses the lines of a signature file into a MinisignSignature. The comment prefixes and the
 * decoded lengths are settled first, so signatureOf can cut fixed-width fields without a failure
 * path of its own. Nothing is verified here: neither signature is compared with a key.
 */
#include "update/minisign_signature.hpp"

#include "update/base64_bytes.hpp"

namespace tessmoor::update {

namespace {

bool hasCommentLines(const std::vector<std::string_view>& lines) {
    return lines[0].starts_with(UNTRUSTED_COMMENT_PREFIX) && lines[2].starts_with(TRUSTED_COMMENT_PREFIX);
}

// The mark, the key id and the signature lie back to back in the decoded line, so the reads must
// stay in this order.
MinisignSignature signatureOf(std::string_view signatureLine, std::string_view trustedLine,
                              std::string_view globalLine) {
    MinisignSignature signature;
    signature.algorithm = signatureLine.substr(0, ALGORITHM_MARK_BYTES);
    signatureLine.remove_prefix(ALGORITHM_MARK_BYTES);
    signature.keyId = takeBytes<KEY_ID_BYTES>(signatureLine);
    signature.signature = takeBytes<SIGNATURE_BYTES>(signatureLine);
    signature.trustedComment = trustedLine.substr(TRUSTED_COMMENT_PREFIX.size());
    signature.globalSignature = takeBytes<SIGNATURE_BYTES>(globalLine);
    return signature;
}

}  // namespace

std::optional<MinisignSignature> readSignatureFile(std::string_view text) {
    const auto lines = minisignLines(text, 4);
    // hasCommentLines indexes the lines directly, so the test for a missing result has to come
    // first.
    if (!lines || !hasCommentLines(*lines)) return std::nullopt;
    const std::optional<std::string> signatureLine =
        decodeBase64Exactly((*lines)[1], ALGORITHM_MARK_BYTES + KEY_ID_BYTES + SIGNATURE_BYTES);
    const std::optional<std::string> globalLine = decodeBase64Exactly((*lines)[3], SIGNATURE_BYTES);
    if (!signatureLine || !globalLine) return std::nullopt;
    return signatureOf(*signatureLine, (*lines)[2], *globalLine);
}

}  // namespace tessmoor::update
