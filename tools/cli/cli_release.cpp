/*
 * Turns a built package into a signed update release. The options become a checked Release, the
 * secret key is opened and, on request, compared with a public key; then the signature and the
 * manifest that carries it are made in memory and verified before the files are written. A
 * ReleaseFailure from any of these steps becomes an answer with status 1, while a UsageError
 * passes on to the caller.
 */
#include "cli/cli_release.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "cli/cli_files.hpp"
#include "common/local_day.hpp"
#include "update/base64_bytes.hpp"
#include "update/minisign_public_key.hpp"
#include "update/minisign_secret_key.hpp"
#include "update/minisign_signer.hpp"
#include "update/package_kind.hpp"
#include "update/platform_keys.hpp"
#include "update/semantic_version.hpp"
#include "update/update_manifest.hpp"
#include "update/update_signature.hpp"

namespace tessmoor::cli {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using update::PackageKind;

// Ends a release with status 1 before anything is written.
struct ReleaseFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr std::string_view PACKAGE_PREFIX = "tessmoor-";
// The architecture of every package the programs look for today.
constexpr std::string_view ARCHITECTURE = "x86_64";

// One row per value of --platform. The row decides the manifest's file name, the key the entry is
// stored under and which packages are accepted.
struct Platform {
    std::string_view word;
    std::string_view manifestName;
    // The keys the platform's program looks up; a release uses the last,
    // which the program finds whatever its installer kind.
    std::vector<std::string> (*platformKeys)();
    // A kind missing here is refused even if EXTENSIONS lists it: a Windows installer given for
    // linux ends the release.
    std::vector<PackageKind> installs;
};

const std::array<Platform, 2>& platforms() {
    // Built on the first call and kept until the program ends, so pointers and references to its
    // rows stay valid.
    static const std::array<Platform, 2> table{{
        {"linux",
         "linux.json",
         [] { return update::linuxPlatformKeys(ARCHITECTURE); },
         {PackageKind::ElfExecutable, PackageKind::Zip}},
        {"windows",
         "windows.json",
         update::windowsPlatformKeys,
         {PackageKind::SetupProgram, PackageKind::WindowsInstaller, PackageKind::Zip}},
    }};
    return table;
}

struct KindExtension {
    PackageKind kind;
    std::string_view extension;
};

// An empty extension is a real entry, not a missing one: an ELF program is published without a
// suffix.
constexpr std::array<KindExtension, 4> EXTENSIONS{{{PackageKind::SetupProgram, ".exe"},
                                                   {PackageKind::WindowsInstaller, ".msi"},
                                                   {PackageKind::Zip, ".zip"},
                                                   {PackageKind::ElfExecutable, ""}}};

// What the arguments ask for, checked.
struct Release {
    std::string version;  // without leading "v" characters
    std::string notes;
    // Points into the table of platforms() and owns nothing.
    const Platform* platform = nullptr;
    std::string platformKey;
    std::string packageBytes;
    // The published name, built from version, platform key and detected kind; the name of the file
    // given with --package is not used.
    std::string packageName;
    std::string packageUrl;
    fs::path folder;
};

const Platform& platformNamed(const std::string& word) {
    const auto found = std::find_if(platforms().begin(), platforms().end(),
                                    [&](const Platform& platform) { return platform.word == word; });
    if (found == platforms().end()) throw UsageError("--platform must be linux or windows, not \"" + word + "\"");
    return *found;
}

std::string checkedVersion(const std::string& text) {
    // "v0.2.5" is carried on as "0.2.5", while the error below quotes the text as it was typed.
    const std::string version(update::trimLeadingV(text));
    if (!update::parseVersion(version))
        throw UsageError("--version must be a semantic version such as 0.2.5, not \"" + text + "\"");
    return version;
}

std::string checkedFolderAddress(std::string address) {
    // The size test refuses the bare scheme, and the search refuses spaces, tabs and line breaks
    // anywhere in the address. Trailing slashes are cut afterwards, because releaseOf adds its own
    // before the package name.
    if (!address.starts_with("https://") || address.size() <= std::string_view("https://").size() ||
        address.find_first_of(" \t\r\n") != std::string::npos)
        throw UsageError("--url must be the HTTPS address the release folder is served at, not \"" + address + "\"");
    while (address.ends_with('/')) address.pop_back();
    return address;
}

std::string_view extensionFor(const Platform& platform, std::string_view bytes) {
    // The kind is read from the bytes, so a package with a misleading file name still gets the
    // extension that fits its content.
    const PackageKind kind = update::packageKindOf(bytes);
    const auto entry = std::find_if(EXTENSIONS.begin(), EXTENSIONS.end(),
                                    [&](const KindExtension& known) { return known.kind == kind; });
    // Two tests: the kind needs a known extension, and this platform must install it. A setup
    // program passes the first for linux but fails the second.
    if (entry == EXTENSIONS.end() ||
        std::find(platform.installs.begin(), platform.installs.end(), kind) == platform.installs.end())
        throw ReleaseFailure("the package is nothing the " + std::string(platform.word) + " program installs");
    return entry->extension;
}

// The version as the service's plain file names allow it ("+" is not one).
std::string fileVersion(std::string version) {
    // "1.2.0+7" becomes "1.2.0_7" in the file name, and so in the URL; the manifest and the
    // trusted comment keep the "+".
    std::replace(version.begin(), version.end(), '+', '_');
    return version;
}

// The order of the steps matters: the package name needs the version, the platform key and the
// package's bytes, and the URL needs the finished name.
Release releaseOf(const Options& options) {
    Release release;
    release.version = checkedVersion(required(options, "--version", "release"));
    release.notes = required(options, "--notes", "release");
    release.platform = &platformNamed(required(options, "--platform", "release"));
    // back() needs at least one key in the list. The same key later names the manifest entry.
    release.platformKey = release.platform->platformKeys().back();
    release.packageBytes = namedFileBytes(required(options, "--package", "release"));
    release.packageName = std::string(PACKAGE_PREFIX) + fileVersion(release.version) + "-" + release.platformKey +
                          std::string(extensionFor(*release.platform, release.packageBytes));
    release.packageUrl = checkedFolderAddress(required(options, "--url", "release")) + "/" + release.packageName;
    release.folder = required(options, "--out", "release");
    return release;
}

update::MinisignSecretKey openedKey(const std::string& path, const CommandContext& context) {
    // A path that cannot be read is a usage error from namedFileBytes; a readable file that is no
    // secret key is a release failure.
    const std::optional<update::SealedSecretKey> sealed = update::readSecretKeyFile(namedFileBytes(path));
    if (!sealed) throw ReleaseFailure("\"" + path + "\" is not a minisign secret-key file");
    std::optional<std::string> password;
    // The assignment stands behind the &&, so the password is asked for only when the key is
    // protected, and having none ends the release.
    if (sealed->passwordProtected && !(password = context.releaseKeyPassword()))
        throw ReleaseFailure(
            std::string("the secret key is protected by a password: give it on standard input or in ") +
            RELEASE_PASSWORD_VARIABLE);
    update::OrFailure<update::MinisignSecretKey> opened = update::openSecretKey(*sealed, password.value_or(""));
    if (!opened.value) throw ReleaseFailure(opened.failure);
    return *opened.value;
}

// With --public-key, the secret key must be the one the build trusts.
void requireTrustedKey(const Options& options, const update::MinisignSecretKey& key) {
    // Without the option nothing is compared, and any key that opens may sign.
    if (!options.contains("--public-key")) return;
    const std::string& path = options.at("--public-key");
    const std::optional<update::MinisignPublicKey> trusted = update::readPublicKeyFile(namedFileBytes(path));
    if (!trusted) throw UsageError("\"" + path + "\" is not a minisign public-key file");
    // The id and the key itself must both agree; equal ids alone are not enough.
    if (trusted->keyId != key.keyId || trusted->key != key.publicKey())
        throw ReleaseFailure("the secret key (key id " + update::keyIdText(key.keyId) + ") is not the key of \"" +
                             path + "\" (key id " + update::keyIdText(trusted->keyId) + ")");
}

// Writes the moment in UTC with whole seconds. Flooring to days gives the date, and the rest is
// the time since midnight: 32700 seconds are 9 hours and 5 minutes, so the text ends in
// "T09:05:00Z".
std::string rfc3339Now(std::chrono::system_clock::time_point now) {
    const auto day = std::chrono::floor<std::chrono::days>(now);
    const std::chrono::hh_mm_ss time(std::chrono::floor<std::chrono::seconds>(now - day));
    const auto twoDigits = [](long value) { return std::string(value < 10 ? "0" : "") + std::to_string(value); };
    return local_day::dayText(std::chrono::year_month_day(day)) + "T" + twoDigits(time.hours().count()) + ":" +
           twoDigits(time.minutes().count()) + ":" + twoDigits(time.seconds().count()) + "Z";
}

// minisign's own fields, and the version the updater holds the manifest to.
std::string trustedComment(const Release& release, std::chrono::system_clock::time_point now) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    // The fields are separated by tabs and the time is in whole seconds since the Unix epoch.
    return "timestamp:" + std::to_string(seconds) + "\tfile:" + release.packageName + "\tversion:" + release.version;
}

std::string manifestText(const Release& release, const std::string& signatureFile,
                         std::chrono::system_clock::time_point now) {
    // The whole text of the signature file is encoded, not just the signature in it; writeRelease
    // stores the same text unencoded beside the package.
    const Json entry{{"url", release.packageUrl}, {"signature", update::encodeBase64(signatureFile)}};
    return Json{{"version", release.version},
                {"notes", release.notes},
                {"pub_date", rfc3339Now(now)},
                {"platforms", Json{{release.platformKey, entry}}}}
               .dump(2) +
           "\n";
}

// Reads the manifest and checks the package as the platform's program will.
void checkAsTheUpdaterWill(const Release& release, const std::string& manifest, const std::string& publicKeyFile) {
    // Works on the finished text and not on the values it was made from, so a mistake in writing
    // the manifest shows up here.
    const update::OrFailure<update::UpdateManifest> read = update::readUpdateManifest(manifest);
    if (!read.value) throw ReleaseFailure("the manifest does not read back: " + read.failure);
    const update::OrFailure<update::ManifestEntry> entry =
        update::chooseEntry(*read.value, release.platform->platformKeys());
    if (!entry.value) throw ReleaseFailure("the manifest does not read back: " + entry.failure);
    // The optional holds the reason for a refusal; an empty one means the signature was accepted.
    if (const std::optional<std::string> failure = update::verifyUpdateSignature(
            update::encodeBase64(publicKeyFile), entry.value->signature, release.packageBytes, read.value->version))
        throw ReleaseFailure("the updater would refuse the release: " + *failure);
}

// Where the three files of a release ended up, for the answer.
struct Written {
    fs::path package;
    fs::path signature;
    fs::path manifest;
};

// The package and its signature first, so that the manifest never names a
// package that is not there yet.
Written writeRelease(const Release& release, const std::string& signatureFile, const std::string& manifest) {
    std::error_code error;
    // A folder that already exists is no error, so a new release can go into the folder of an
    // earlier one.
    fs::create_directories(release.folder, error);
    if (error) throw ReleaseFailure("cannot make \"" + release.folder.string() + "\": " + error.message());
    const Written written{release.folder / release.packageName, release.folder / (release.packageName + ".minisig"),
                          release.folder / std::string(release.platform->manifestName)};
    try {
        replaceFile(written.package, release.packageBytes);
        replaceFile(written.signature, signatureFile);
        replaceFile(written.manifest, manifest);
    } catch (const std::runtime_error& failure) {
        // replaceFile throws a plain runtime_error, which releaseCommand does not catch; wrapping
        // it gives the user an answer with status 1.
        throw ReleaseFailure(failure.what());
    }
    return written;
}

Answer released(const Options& options, const CommandContext& context) {
    const Release release = releaseOf(options);
    const update::MinisignSecretKey key = openedKey(required(options, "--key", "release"), context);
    requireTrustedKey(options, key);
    // Taken once, so that the trusted comment and the manifest's date name the same moment.
    const auto now = std::chrono::system_clock::now();
    const std::string signatureFile =
        update::signatureFileText(key, release.packageBytes, trustedComment(release, now));
    const std::string manifest = manifestText(release, signatureFile, now);
    // The public key is derived from the signing key, so this proves that package, signature and
    // manifest fit together; whether the key is the expected one is settled by requireTrustedKey
    // above.
    checkAsTheUpdaterWill(release, manifest, update::publicKeyFileText(key));
    // The disk is first written to here, after every check has passed.
    const Written written = writeRelease(release, signatureFile, manifest);
    return {Json{{"released", true},
                 {"version", release.version},
                 {"platform", release.platformKey},
                 {"keyId", update::keyIdText(key.keyId)},
                 {"url", release.packageUrl},
                 {"package", written.package.string()},
                 {"signature", written.signature.string()},
                 {"manifest", written.manifest.string()}}
                .dump()};
}

}  // namespace

Answer releaseCommand(const Arguments& args, const CommandContext& context) {
    const Options options = parseOptions(
        args, {"--package", "--version", "--notes", "--platform", "--url", "--key", "--out", "--public-key"});
    try {
        // UsageError shares only the base class with ReleaseFailure, so the handler below lets it
        // through.
        return released(options, context);
    } catch (const ReleaseFailure& failure) {
        return {Json{{"released", false}, {"error", failure.what()}}.dump(), 1};
    }
}

}  // namespace tessmoor::cli
