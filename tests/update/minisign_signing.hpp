#pragma once

#include <optional>
#include <string>
#include <string_view>

// Signs update packages at test time with Debian's minisign, so that the
// updater's check is proven against an independent implementation.
namespace tessmoor::update::signing_fixture {

// The two key pairs in tests/update/keys; no release is ever signed with
// them. `Other` stands for "a different key".
enum class TestKey { Update, Other };

// minisign's default form signs the BLAKE2b-512 hash of the bytes ("ED");
// the legacy form signs the bytes themselves ("Ed").
enum class SignatureForm { Prehashed, Legacy };

struct Signing {
    SignatureForm form = SignatureForm::Prehashed;
    // minisign writes its own (a time stamp and the file's name) when none
    // is given.
    std::optional<std::string> trustedComment;
    TestKey key = TestKey::Update;
};

// The text of the signature file that minisign writes for `bytes`.
std::string minisignSignatureFile(std::string_view bytes, const Signing& signing);

// The same as the manifest's `signature` field holds it: its Base64.
std::string minisignSignatureField(std::string_view bytes, const Signing& signing);

// The updater's public key setting for a test key: the Base64 of the text
// of its public-key file.
std::string publicKeySetting(TestKey key);

// Standard Base64, with padding.
std::string encodeBase64(std::string_view bytes);

}  // namespace tessmoor::update::signing_fixture
