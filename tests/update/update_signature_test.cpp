/*
 * Signs a small package in minisign's format, damages or swaps one part of the result, and
 * compares verifyUpdateSignature's answer with the expected failure text, or with nothing when it
 * should accept. Each table case pairs how to sign with a function that alters an Attempt, the
 * full set of inputs to the check. The alteration runs after signing, so the signature still
 * belongs to the original package and comment. Helpers split the signature or key file into lines
 * and decode single lines, so that a case can change one chosen byte.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "minisign_signing.hpp"
#include "update/base64_bytes.hpp"
#include "update/update_signature.hpp"

using tessmoor::update::decodeBase64;
using tessmoor::update::verifyUpdateSignature;
using namespace tessmoor::update::signing_fixture;

namespace {

using namespace std::literals;

// The sv suffix keeps the length past the embedded zero byte; built from a plain literal, the view
// would end after three bytes. The space after \x00 also matters, because "a" is a hex digit and
// would otherwise join the escape.
constexpr std::string_view PACKAGE = "MZ\x90\x00 a setup program's first bytes"sv;
constexpr std::size_t SIGNATURE_LINE = 1;
constexpr std::size_t TRUSTED_COMMENT_LINE = 2;
constexpr std::size_t GLOBAL_SIGNATURE_LINE = 3;

// What the check is given: a package signed by minisign, then tampered with.
struct Attempt {
    std::string package;
    std::string signatureFile;
    // The defaults describe the matching key and version, so a case changes only what it is about.
    std::string keySetting = publicKeySetting(TestKey::Update);
    std::string manifestVersion = "0.2.5";
    std::optional<std::string> signatureField{};  // else the Base64 of signatureFile

    // The file is encoded here rather than when the Attempt is made, so edits to signatureFile
    // take effect. A signatureField that is set wins, and signatureFile is then not checked at
    // all.
    std::optional<std::string> check() const {
        return verifyUpdateSignature(keySetting, signatureField.value_or(encodeBase64(signatureFile)), package,
                                     manifestVersion);
    }
};

// A final line end yields an empty last piece: "a\nb\n" gives "a", "b" and "". That piece is what
// lets joined put the final line end back.
std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    lines.emplace_back(text);
    return lines;
}

// The separator is added only once there is text, so splitting and joining gives the same file
// back as long as its first line is not empty.
std::string joined(const std::vector<std::string>& lines, std::string_view separator) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : std::string(separator)) + line;
    return text;
}

// Every other line stays as it was. An index past the last line makes at() throw instead of
// letting a case pass without its edit.
void editLine(std::string& fileText, std::size_t index, const std::function<void(std::string&)>& edit) {
    std::vector<std::string> lines = linesOf(fileText);
    edit(lines.at(index));
    fileText = joined(lines, "\n");
}

// Edits the bytes that a Base64 line stands for, and encodes them again.
void editLineBytes(std::string& fileText, std::size_t index, const std::function<void(std::string&)>& edit) {
    editLine(fileText, index, [&](std::string& line) {
        // The edit works on raw bytes and the line is encoded afterwards, so it remains valid
        // Base64 and the check gets as far as the changed byte.
        std::string bytes = decodeBase64(line).value();
        edit(bytes);
        line = encodeBase64(bytes);
    });
}

// Inverting the lowest bit always yields a different byte. In PACKAGE, index 5 is "a", 0x61, which
// becomes 0x60.
void flipByte(std::string& bytes, std::size_t at) { bytes.at(at) = static_cast<char>(bytes.at(at) ^ 0x01); }

// The setting is a Base64-encoded key file whose second line is Base64 again, hence the two
// decodings. The decoded line starts with a two-byte algorithm mark, followed by the eight bytes
// of the key id.
std::string otherKeyId() {
    std::string keyLine = decodeBase64(linesOf(decodeBase64(publicKeySetting(TestKey::Other)).value()).at(1)).value();
    return keyLine.substr(2, 8);
}

// Shared by malformed signature files and malformed public key settings; only a `signature` field
// that cannot be decoded gets the longer message below.
constexpr std::string_view INVALID_ENCODING = "Invalid encoding in minisign data";
constexpr std::string_view NOT_BASE64 =
    "The `signature` field is not valid Base64: it must hold the whole minisign signature file, Base64-encoded";
constexpr std::string_view DIFFERENT_KEY = "The signature was created with a different key than the one provided";
constexpr std::string_view UNEXPECTED_ALGORITHM = "Unexpected signature algorithm";
constexpr std::string_view VERIFICATION_FAILED = "The signature verification failed";

// Versions appear as they were written, so a comment signed with "version:v0.2.6" is reported with
// its "v".
std::string signedForOtherVersion(std::string_view signedVersion, std::string_view announced) {
    return "The update was signed for version " + std::string(signedVersion) +
           " but the update endpoint announced version " + std::string(announced) +
           ". The endpoint response may have been tampered with to force installing a different release.";
}

struct SignatureCase {
    // Also becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    std::string name;
    Signing signing;
    std::function<void(Attempt&)> tamper;
    std::optional<std::string> failure;  // nothing: accepted
};

// Failures name the case instead of printing its bytes.
void PrintTo(const SignatureCase& signatureCase, std::ostream* out) { *out << signatureCase.name; }

// For cases where the way of signing alone decides the outcome.
void unchanged(Attempt&) {}

// The two differ only in the form of the signature; both sign a comment naming the version that
// Attempt announces by default.
const Signing PREHASHED{.trustedComment = "version:0.2.5"};
const Signing LEGACY{.form = SignatureForm::Legacy, .trustedComment = "version:0.2.5"};

Signing comment(std::string trustedComment) { return {.trustedComment = std::move(trustedComment)}; }

// A decoded signature line has 74 bytes: two for the algorithm mark, eight for the key id and 64
// for the signature. So flipping byte 40 damages the signature and flipping byte 2 the key id,
// while b[1] switches the mark between "d" for legacy and "D" for prehashed. The cut lines keep a
// multiple of four characters and still decode, but too short: 96 characters give 72 bytes, and 84
// give 63 where the global signature needs 64.
std::vector<SignatureCase> signatureCases() {
    // Owned strings are needed because a string_view does not convert implicitly to the
    // std::optional<std::string> of a case.
    const std::string invalid(INVALID_ENCODING);
    const std::string failed(VERIFICATION_FAILED);
    return {
        // Accepted.
        {"PrehashedSignature", PREHASHED, unchanged, std::nullopt},
        {"LegacySignature", LEGACY, unchanged, std::nullopt},
        {"MinisignsOwnCommentWithoutVersion", Signing{.trustedComment = std::nullopt}, unchanged, std::nullopt},
        {"VersionAmongOtherFields", comment("timestamp:1797385940\tfile:tessmoor-0.2.5-setup.exe\tversion:0.2.5"),
         unchanged, std::nullopt},
        {"ManifestVersionWithLeadingV", PREHASHED, [](Attempt& a) { a.manifestVersion = "v0.2.5"; }, std::nullopt},
        {"SignedVersionWithLeadingVs", comment("version:vv0.2.5"), unchanged, std::nullopt},
        {"SameTextThatIsNoSemanticVersion", comment("version:nightly-7"),
         [](Attempt& a) { a.manifestVersion = "nightly-7"; }, std::nullopt},
        {"FieldThatOnlyContainsVersion", comment("subversion:0.2.6\tversions:0.2.6"), unchanged, std::nullopt},
        {"CarriageReturnLineEnds", PREHASHED,
         [](Attempt& a) { a.signatureFile = joined(linesOf(a.signatureFile), "\r\n"); }, std::nullopt},
        {"NoFinalLineEnd", LEGACY, [](Attempt& a) { a.signatureFile.pop_back(); }, std::nullopt},
        {"PublicKeyFileWithCarriageReturnsAndNoFinalLineEnd", PREHASHED,
         [](Attempt& a) {
             std::string keyFile = decodeBase64(a.keySetting).value();
             // Drops the final line end first; otherwise linesOf would give an empty last piece
             // and joined would end the file with "\r\n".
             keyFile.pop_back();
             a.keySetting = encodeBase64(joined(linesOf(keyFile), "\r\n"));
         },
         std::nullopt},
        // The package or the signature changed.
        {"PackageByteChanged", PREHASHED, [](Attempt& a) { flipByte(a.package, 5); }, failed},
        {"PackageByteChangedUnderLegacySignature", LEGACY, [](Attempt& a) { flipByte(a.package, 5); }, failed},
        {"PackageGrown", PREHASHED, [](Attempt& a) { a.package += '\0'; }, failed},
        {"SignatureByteChanged", PREHASHED,
         [](Attempt& a) { editLineBytes(a.signatureFile, SIGNATURE_LINE, [](std::string& b) { flipByte(b, 40); }); },
         failed},
        {"PrehashedMarkedAsLegacy", PREHASHED,
         [](Attempt& a) { editLineBytes(a.signatureFile, SIGNATURE_LINE, [](std::string& b) { b[1] = 'd'; }); },
         failed},
        {"LegacyMarkedAsPrehashed", LEGACY,
         [](Attempt& a) { editLineBytes(a.signatureFile, SIGNATURE_LINE, [](std::string& b) { b[1] = 'D'; }); },
         failed},
        {"UnknownAlgorithmMark", PREHASHED,
         [](Attempt& a) { editLineBytes(a.signatureFile, SIGNATURE_LINE, [](std::string& b) { b[1] = 'b'; }); },
         std::string(UNEXPECTED_ALGORITHM)},
        {"KeyIdChanged", PREHASHED,
         [](Attempt& a) { editLineBytes(a.signatureFile, SIGNATURE_LINE, [](std::string& b) { flipByte(b, 2); }); },
         std::string(DIFFERENT_KEY)},
        {"SignedWithAnotherKey", Signing{.trustedComment = "version:0.2.5", .key = TestKey::Other}, unchanged,
         std::string(DIFFERENT_KEY)},
        {"KeyIdOfTheOtherKeyClaimed", PREHASHED,
         [](Attempt& a) {
             // The claimed key id now matches the configured key, so the comparison of ids passes
             // and the signature itself has to fail.
             editLineBytes(a.signatureFile, SIGNATURE_LINE, [](std::string& b) { b.replace(2, 8, otherKeyId()); });
             a.keySetting = publicKeySetting(TestKey::Other);
         },
         failed},
        {"TrustedCommentChangedToTheAnnouncedVersion", PREHASHED,
         [](Attempt& a) {
             // Comment and announced version now agree on 0.2.6, so the version check has nothing
             // to object to. Only the global signature, which covers the trusted comment, can
             // reveal the change.
             editLine(a.signatureFile, TRUSTED_COMMENT_LINE, [](std::string& l) { l.back() = '6'; });
             a.manifestVersion = "0.2.6";
         },
         failed},
        {"GlobalSignatureByteChanged", PREHASHED,
         [](Attempt& a) {
             // Byte 63 is the last of the global signature's 64, so a comparison that stops early
             // would miss it.
             editLineBytes(a.signatureFile, GLOBAL_SIGNATURE_LINE, [](std::string& b) { flipByte(b, 63); });
         },
         failed},
        // Signed for another release than the announced one.
        {"SignedForTheNextVersion", comment("version:0.2.6"), unchanged, signedForOtherVersion("0.2.6", "0.2.5")},
        {"SignedForAPreRelease", comment("version:0.2.5-rc.1"), unchanged,
         signedForOtherVersion("0.2.5-rc.1", "0.2.5")},
        {"SignedWithAnotherBuildPart", comment("version:0.2.5+2"), unchanged,
         signedForOtherVersion("0.2.5+2", "0.2.5")},
        {"OtherTextThatIsNoSemanticVersion", comment("version:nightly-7"),
         [](Attempt& a) { a.manifestVersion = "nightly-8"; }, signedForOtherVersion("nightly-7", "nightly-8")},
        {"SecondVersionFieldDiffers", comment("version:0.2.5\tversion:v0.2.6"), unchanged,
         signedForOtherVersion("v0.2.6", "0.2.5")},
        // The signature field is not the Base64 of a signature file.
        {"FieldNotBase64", PREHASHED, [](Attempt& a) { a.signatureField = "not Base64!"; }, std::string(NOT_BASE64)},
        {"FieldHoldsTheFileItself", PREHASHED, [](Attempt& a) { a.signatureField = a.signatureFile; },
         std::string(NOT_BASE64)},
        {"FieldWrappedIntoLines", PREHASHED,
         [](Attempt& a) { a.signatureField = encodeBase64(a.signatureFile).insert(76, "\n"); },
         std::string(NOT_BASE64)},
        {"FieldWithoutPadding", PREHASHED,
         [](Attempt& a) {
             a.signatureField = encodeBase64(a.signatureFile);
             // If the length needed no padding, pop_back would remove a data character and the
             // case would test something else.
             EXPECT_TRUE(a.signatureField->ends_with('=')) << "the case needs a padded field";
             a.signatureField->pop_back();
         },
         std::string(NOT_BASE64)},
        {"EmptyField", PREHASHED, [](Attempt& a) { a.signatureField = ""; }, invalid},
        // The signature file is not one.
        {"SignatureLineNotBase64", PREHASHED,
         [](Attempt& a) { editLine(a.signatureFile, SIGNATURE_LINE, [](std::string& l) { l[10] = '!'; }); }, invalid},
        {"GlobalSignatureCut", PREHASHED,
         [](Attempt& a) { editLine(a.signatureFile, GLOBAL_SIGNATURE_LINE, [](std::string& l) { l.resize(84); }); },
         invalid},
        {"SignatureLineCut", PREHASHED,
         [](Attempt& a) { editLine(a.signatureFile, SIGNATURE_LINE, [](std::string& l) { l.resize(96); }); }, invalid},
        {"FileCutAfterTheTrustedComment", PREHASHED,
         [](Attempt& a) { a.signatureFile.resize(a.signatureFile.rfind('\n', a.signatureFile.size() - 2) + 1); },
         invalid},
        {"FileCutInTheSignatureLine", PREHASHED, [](Attempt& a) { a.signatureFile.resize(80); }, invalid},
        {"ExtraLine", PREHASHED, [](Attempt& a) { a.signatureFile += "untrusted comment: more\n"; }, invalid},
        {"BlankLineAtTheEnd", PREHASHED, [](Attempt& a) { a.signatureFile += "\n"; }, invalid},
        {"CarriageReturnsAlone", PREHASHED,
         [](Attempt& a) { a.signatureFile = joined(linesOf(a.signatureFile), "\r"); }, invalid},
        {"UntrustedCommentPrefixMissing", PREHASHED,
         [](Attempt& a) { editLine(a.signatureFile, 0, [](std::string& l) { l.erase(0, 10); }); }, invalid},
        {"TrustedCommentPrefixMissing", PREHASHED,
         [](Attempt& a) { editLine(a.signatureFile, TRUSTED_COMMENT_LINE, [](std::string& l) { l.erase(0, 8); }); },
         invalid},
        // The public key setting is not one.
        {"PublicKeySettingNotBase64", PREHASHED, [](Attempt& a) { a.keySetting[20] = '*'; }, invalid},
        {"PublicKeyLineCut", PREHASHED,
         [](Attempt& a) {
             std::string keyFile = decodeBase64(a.keySetting).value();
             // The key line drops from 56 characters to 52, which still decode, but to 39 bytes
             // instead of 42.
             editLine(keyFile, 1, [](std::string& l) { l.resize(52); });
             a.keySetting = encodeBase64(keyFile);
         },
         invalid},
        {"PublicKeyOfAnotherAlgorithm", PREHASHED,
         [](Attempt& a) {
             std::string keyFile = decodeBase64(a.keySetting).value();
             // A public key carries the mark "Ed" whichever form the signature has, so the "D" of
             // prehashed signatures is refused here.
             editLineBytes(keyFile, 1, [](std::string& b) { b[1] = 'D'; });
             a.keySetting = encodeBase64(keyFile);
         },
         invalid},
        {"PublicKeyWithoutItsComment", PREHASHED,
         [](Attempt& a) {
             const std::string keyFile = decodeBase64(a.keySetting).value();
             // Keeps only what follows the first line end, the bare key line, which is not
             // accepted without its comment line.
             a.keySetting = encodeBase64(keyFile.substr(keyFile.find('\n') + 1));
         },
         invalid},
    };
}

class UpdateSignatureTest : public testing::TestWithParam<SignatureCase> {};

TEST_P(UpdateSignatureTest, AcceptsOnlyWhatMinisignSignedForTheAnnouncedVersion) {
    const SignatureCase& signatureCase = GetParam();
    // The signature is made over the untouched PACKAGE; tamper must come after this, or the
    // altered package would be signed too.
    Attempt attempt{.package = std::string(PACKAGE),
                    .signatureFile = minisignSignatureFile(PACKAGE, signatureCase.signing)};
    signatureCase.tamper(attempt);
    // Compares two optionals: both empty means accepted as expected, otherwise the texts must be
    // equal, so a refusal for the wrong reason fails.
    EXPECT_EQ(attempt.check(), signatureCase.failure);
}

// Names each test after its case, so a failure or a filter refers to the case and not to its
// position in the table.
INSTANTIATE_TEST_SUITE_P(Cases, UpdateSignatureTest, testing::ValuesIn(signatureCases()),
                         [](const testing::TestParamInfo<SignatureCase>& info) { return info.param.name; });

}  // namespace
