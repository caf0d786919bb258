#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "update/base64_bytes.hpp"

// Signs update packages at test time with Debian's minisign, so that the
// updater's check is proven against an independent implementation.
namespace tessmoor::update::signing_fixture {

// The key pairs in tests/update/keys; no release is ever signed with them.
// `Other` stands for "a different key"; `Protected` has the password
// PROTECTED_KEY_PASSWORD.
enum class TestKey { Update, Other, Protected };

inline constexpr std::string_view PROTECTED_KEY_PASSWORD = "test-only password";

// A test key's file: ".key" for the secret key, ".pub" for the public key.
std::filesystem::path keyFile(TestKey key, std::string_view extension);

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

// Whether Debian's `minisign -V` accepts the signature file's text for
// `bytes` with the test key's public key.
bool minisignVerifies(std::string_view bytes, std::string_view signatureFile, TestKey key);

// The updater's public key setting for a test key: the Base64 of the text
// of its public-key file.
std::string publicKeySetting(TestKey key);

std::string readFile(const std::filesystem::path& path);

using update::encodeBase64;

}  // namespace tessmoor::update::signing_fixture
