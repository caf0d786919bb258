// The release tool's signing: minisign's own key files opened (with and
// without a password), and signatures that Debian's `minisign -V` and the
// updater's check both accept.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "minisign_signing.hpp"
#include "update/base64_bytes.hpp"
#include "update/minisign_secret_key.hpp"
#include "update/minisign_signer.hpp"
#include "update/update_signature.hpp"

using namespace tessmoor::update;
using namespace tessmoor::update::signing_fixture;

namespace {

using namespace std::literals;

// The literal is split after \x7f because a hex escape takes in all hex digits that follow, and E
// is one. The sv suffix keeps the zero byte and the text behind it, so the signature has to cover
// binary data.
constexpr std::string_view PACKAGE =
    "\x7f"
    "ELF a program's first bytes\n\0 and more"sv;

struct KeyCase {
    // Becomes the last part of the test's name, where GoogleTest allows only letters, digits and
    // underscores.
    const char* name;
    TestKey key;
    std::string_view password;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

const KeyCase KEY_CASES[] = {
    {"WithoutPassword", TestKey::Update, ""},
    {"WithPassword", TestKey::Protected, PROTECTED_KEY_PASSWORD},
};

// value() throws if the file does not read as a secret key, so a broken key file stops the test
// here.
SealedSecretKey sealedKey(TestKey key) { return readSecretKeyFile(readFile(keyFile(key, ".key"))).value(); }

// Opened once per key: a password costs minisign's scrypt work.
const MinisignSecretKey& openedKey(const KeyCase& keyCase) {
    // Shared by the tests of one process. References into a std::map stay valid when other keys
    // are added, so the returned one can be kept. The lookup goes by the key alone: the password
    // matters only the first time.
    static std::map<TestKey, MinisignSecretKey> opened;
    if (!opened.contains(keyCase.key)) {
        OrFailure<MinisignSecretKey> key = openSecretKey(sealedKey(keyCase.key), keyCase.password);
        // Compared before value() is called, so that the reason is printed before a key that did
        // not open throws.
        EXPECT_EQ(key.failure, "");
        opened.emplace(keyCase.key, key.value.value());
    }
    return opened.at(keyCase.key);
}

class ReleaseSigning : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ReleaseSigning, MinisignAndTheUpdaterAcceptTheSignature) {
    // The fields of the trusted comment are separated by tabs, and its version binds the signature
    // to one release: v0.2.5 passes when 0.2.5 is asked for, and the same signature is refused for
    // 0.2.6.
    const std::string signature = signatureFileText(openedKey(GetParam()), PACKAGE, "timestamp:1\tversion:v0.2.5");
    EXPECT_TRUE(minisignVerifies(PACKAGE, signature, GetParam().key)) << signature;
    EXPECT_EQ(verifyUpdateSignature(publicKeySetting(GetParam().key), encodeBase64(signature), PACKAGE, "0.2.5"),
              std::nullopt);
    EXPECT_NE(verifyUpdateSignature(publicKeySetting(GetParam().key), encodeBase64(signature), PACKAGE, "0.2.6"),
              std::nullopt);
}

TEST_P(ReleaseSigning, AnotherPackageDoesNotPass) {
    const std::string signature = signatureFileText(openedKey(GetParam()), PACKAGE, "version:0.2.5");
    EXPECT_FALSE(minisignVerifies("another package", signature, GetParam().key));
}

// Compares the whole text, so the comment line and the line ends must match as well as the key.
TEST_P(ReleaseSigning, WritesTheSamePublicKeyFileAsMinisign) {
    EXPECT_EQ(publicKeyFileText(openedKey(GetParam())), readFile(keyFile(GetParam().key, ".pub")));
}

INSTANTIATE_TEST_SUITE_P(Keys, ReleaseSigning, ::testing::ValuesIn(KEY_CASES),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// The password is wrong in its last letter only, and the failure must be the one for a wrong
// password.
TEST(ReleaseSigningKey, AWrongPasswordDoesNotOpenTheKey) {
    const OrFailure<MinisignSecretKey> key = openSecretKey(sealedKey(TestKey::Protected), "test-only passwore");
    EXPECT_FALSE(key.value.has_value());
    EXPECT_EQ(key.failure, WRONG_PASSWORD);
}

TEST(ReleaseSigningKey, KeyIdsReadAsMinisignShowsThem) {
    EXPECT_EQ(keyIdText(openSecretKey(sealedKey(TestKey::Update), "").value.value().keyId), "9FAA677459615122");
}

// Places in the decoded key file: the marks, the limits, the key id, the
// secret key (seed, then public half) and its checksum.
constexpr std::size_t KDF_MARK = 2;
// Each mark takes two bytes, so CHECKSUM_MARK + 1 is the second byte of this one.
constexpr std::size_t CHECKSUM_MARK = 4;
// The last byte of a little-endian number of eight bytes, at 46 to 53; a 1 here asks for at least
// 2^56 bytes of memory.
constexpr std::size_t MEMORY_LIMIT_TOP = 53;
// The seed and the public half have 32 bytes each: 62 + 32 = 94, and 94 + 32 = 126, where the
// checksum begins.
constexpr std::size_t SEED = 62;
constexpr std::size_t PUBLIC_HALF = 94;
constexpr std::size_t CHECKSUM = 126;

// The test key's file with some of its decoded bytes changed.
struct Damage {
    const char* name;
    std::vector<std::pair<std::size_t, char>> changes;
    bool readable;  // else it is read, and does not open
};

void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }

// Damage to the marks or the limits is noticed while the file is read. Damage to the key or its
// checksum leaves a file that reads well and fails only when it is opened. A new value must differ
// from the byte in the key file, or the row damages nothing.
const Damage DAMAGES[] = {
    {"SignatureAlgorithm", {{1, 'D'}}, false},
    {"KdfAlgorithm", {{KDF_MARK, 'X'}}, false},
    {"ChecksumAlgorithm", {{CHECKSUM_MARK + 1, '3'}}, false},
    {"ScryptWithHugeMemory", {{KDF_MARK, 'S'}, {KDF_MARK + 1, 'c'}, {MEMORY_LIMIT_TOP, '\x01'}}, false},
    {"Seed", {{SEED + 3, 'x'}}, true},
    {"PublicHalf", {{PUBLIC_HALF + 3, 'x'}}, true},
    {"Checksum", {{CHECKSUM, 'x'}}, true},
};

// Keeps the first line, decodes the second, overwrites the listed bytes and encodes it again, so
// the result is still valid Base64 and only the chosen bytes can be the cause of a refusal.
std::string damagedKeyFile(const Damage& damage) {
    const std::string text = readFile(keyFile(TestKey::Update, ".key"));
    const std::size_t lineStart = text.find('\n') + 1;
    const std::size_t lineEnd = text.find('\n', lineStart);
    std::string bytes = decodeBase64(std::string_view(text).substr(lineStart, lineEnd - lineStart)).value();
    // The offsets count decoded bytes, not characters of the file, and must lie inside them, as
    // the index is not checked.
    for (const auto& [offset, value] : damage.changes) bytes[offset] = value;
    return text.substr(0, lineStart) + encodeBase64(bytes) + "\n";
}

class DamagedSecretKey : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedSecretKey, IsRefused) {
    const std::optional<SealedSecretKey> sealed = readSecretKeyFile(damagedKeyFile(GetParam()));
    ASSERT_EQ(sealed.has_value(), GetParam().readable);
    // A file refused on reading gives nothing to open, so this step is for the rows marked
    // readable.
    if (sealed) {
        EXPECT_FALSE(openSecretKey(*sealed, "").value.has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(Places, DamagedSecretKey, ::testing::ValuesIn(DAMAGES),
                         [](const ::testing::TestParamInfo<Damage>& info) { return info.param.name; });

TEST(ReleaseSigningKey, TextThatIsNoKeyFileIsNotRead) {
    const std::string key = readFile(keyFile(TestKey::Update, ".key"));
    // In turn: no text, the key line without the comment line, a file cut short by ten characters,
    // a public key in place of a secret one, and a line too many.
    for (const std::string& text : {std::string(), key.substr(key.find('\n') + 1), key.substr(0, key.size() - 10),
                                    readFile(keyFile(TestKey::Update, ".pub")), key + "extra line\n"})
        EXPECT_FALSE(readSecretKeyFile(text).has_value()) << text;
}

}  // namespace
