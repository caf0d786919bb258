// The updater's signature check with outside bytes in each place: as the
// manifest's `signature` field and as the public key setting, each against
// a real minisign signature of a fixed package, and as the signature file's
// text and a trusted comment read on their own. No key but the signing one
// is ever accepted.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "property.hpp"
#include "update/base64_bytes.hpp"
#include "update/minisign_public_key.hpp"
#include "update/minisign_signature.hpp"
#include "update/signed_version.hpp"
#include "update/update_signature.hpp"

using namespace tessmoor;
using namespace tessmoor::update;

namespace {

// tests/update/keys/test-only-update.pub, as the setting holds it.
constexpr std::string_view TEST_KEY_SETTING =
    "dW50cnVzdGVkIGNvbW1lbnQ6IG1pbmlzaWduIHB1YmxpYyBrZXkgOUZBQTY3NzQ1OTYxNTEyMgpSV1FpVVdGWmRHZXFueUN5SFpiWjR2ZmJFZ0pq"
    "QUFWVW1GNExsU0crS24yendrblJWdGt6VkszZgo=";

// minisign -S -t "version:0.2.5<tab>file:tessmoor-0.2.5-setup.exe" over PACKAGE with that key.
constexpr std::string_view PACKAGE = "tessmoor fuzz package";
constexpr std::string_view SIGNATURE_FIELD =
    "dW50cnVzdGVkIGNvbW1lbnQ6IHNpZ25hdHVyZSBmcm9tIG1pbmlzaWduIHNlY3JldCBrZXkKUlVRaVVXRlpkR2VxbitOc0FQTlV3WEJLT0djSGRI"
    "Yit5SmZEcEpGY0YzMWEzMk5SaXRYb09qdkpoZER1czU1VFZlSUE3VkFibnlsaDJIbFBWeXNHOFhBU0NiYzFrR0gxN3dNPQp0cnVzdGVkIGNvbW1l"
    "bnQ6IHZlcnNpb246MC4yLjUJZmlsZTp0ZXNzbW9vci0wLjIuNS1zZXR1cC5leGUKc0x3T1p4cy9acThKZ1JwakI1SDhHazVxUW5VWVNJTTNHS2g4"
    "VWdCdUlMUzk3aEc5QVUraUtTcGh4VWVBOFdvMm1aRDJjMnYzQ2dQa01uTFl0MkJJQUE9PQo=";
// The trusted comment signed above carries this same version, so neither the real signature nor
// the real key is turned down over its version; change the two together.
constexpr std::string_view MANIFEST_VERSION = "0.2.5";

// Compares the key id and key that were read, not the setting's text, so two differently written
// settings of one key count as equal. A setting that could not be read gives false.
bool isTestKey(const std::optional<MinisignPublicKey>& key) {
    // Read once, on the first call; value() throws if the constant above ever stops being a
    // readable key.
    static const MinisignPublicKey testKey = readPublicKeySetting(TEST_KEY_SETTING).value();
    return key && key->keyId == testKey.keyId && key->key == testKey.key;
}

// The full list of failure texts the checks accept, so rewording one in the verifier stops the run
// until it is changed here too. The last two are matched by their beginning only, as what follows
// may vary.
bool isKnownFailure(const std::string& text) {
    return text == "Invalid encoding in minisign data" || text == "The signature verification failed" ||
           text == "Unexpected signature algorithm" ||
           text == "The signature was created with a different key than the one provided" ||
           text.starts_with("The `signature` field is not valid Base64") ||
           text.starts_with("The update was signed for version ");
}

void checkAsSignatureField(std::string_view input) {
    const std::optional<std::string> failure =
        verifyUpdateSignature(TEST_KEY_SETTING, input, PACKAGE, MANIFEST_VERSION);
    fuzzing::require(!failure || isKnownFailure(*failure), "a signature field fails with a known text");
    if (failure) return;
    // An accepted field is taken apart again by the same two steps, Base64 and then the file's
    // lines. Failed decoding becomes an empty signature, which breaks the property below instead
    // of being dereferenced.
    const std::optional<std::string> file = decodeBase64(input);
    const std::optional<MinisignSignature> signature = file ? readSignatureFile(*file) : std::nullopt;
    fuzzing::require(signature && (signature->algorithm == "ED" || signature->algorithm == "Ed"),
                     "an accepted field holds a signature of a known algorithm");
}

void checkAsPublicKeySetting(std::string_view input) {
    const std::optional<std::string> failure = verifyUpdateSignature(input, SIGNATURE_FIELD, PACKAGE, MANIFEST_VERSION);
    fuzzing::require(!failure || isKnownFailure(*failure), "a key setting fails with a known text");
    // Holds in both directions. The signing key's own setting gives no failure and true, which
    // differ as needed; another key that was accepted would give false twice and stop the run.
    fuzzing::require(failure.has_value() != isTestKey(readPublicKeySetting(input)),
                     "exactly a setting of the signing key is accepted");
}

void checkAsSignatureFile(std::string_view input) {
    const std::optional<MinisignSignature> signature = readSignatureFile(input);
    if (!signature) return;
    fuzzing::require(signature->algorithm.size() == 2, "a read signature has a two-letter mark");
    fuzzing::require(signature->trustedComment.find('\n') == std::string::npos, "a trusted comment stays on its line");
}

void checkAsTrustedComment(std::string_view input) {
    // Checked one way only: a failure needs a version field in the comment, but a comment with
    // such a field may pass or fail.
    const std::optional<std::string> failure = signedVersionFailure(input, MANIFEST_VERSION);
    fuzzing::require(!failure || input.find("version:") != std::string_view::npos, "only a version field can disagree");
}

}  // namespace

// Each check gets the whole input unsplit, so one corpus entry is tried in all four places, and
// none depends on what another left behind.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    checkAsSignatureField(input);
    checkAsPublicKeySetting(input);
    checkAsSignatureFile(input);
    checkAsTrustedComment(input);
    return 0;
}
