// `tessmoor-cli release` run as the maker runs it: the real program, its
// password from the environment or standard input, and what it writes
// checked by Debian's `minisign -V` and by the updater's own reading.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/cli_commands.hpp"
#include "update/minisign_signing.hpp"
#include "update/platform_keys.hpp"
#include "update/scratch_folder.hpp"
#include "update/update_manifest.hpp"
#include "update/update_signature.hpp"

using nlohmann::json;
using namespace tessmoor;
using namespace tessmoor::update::signing_fixture;
namespace fs = std::filesystem;

namespace {

using namespace std::literals;

// The literal is split after the escape because a hex escape takes in every hex digit that
// follows, and E is one.
constexpr std::string_view ELF_PROGRAM =
    "\x7f"
    "ELF a Linux program"sv;
// The sv suffix keeps the full length. A view made from a plain pointer would stop at the NUL,
// after three bytes.
constexpr std::string_view SETUP_PROGRAM = "MZ\x90\x00 a setup program"sv;
constexpr std::string_view FOLDER_ADDRESS = "https://updates.example/updates/tessmoor";

// Nowhere means that the variable is unset and standard input is empty.
enum class PasswordFrom { Nowhere, Environment, Input };

struct ReleaseCase {
    const char* name;
    TestKey key;
    PasswordFrom passwordFrom;
    std::string_view password;
    std::string_view platform;
    std::string_view package;
    // Passed as --public-key when set; otherwise the option is left off and the signing key is
    // compared with none.
    std::optional<TestKey> trustedKey;
    // The package's name in the folder when released, else the error.
    std::string_view packageName;
    // Compared as a prefix, so a message may go on with a path. Empty means that the release must
    // succeed, and then packageName is set instead.
    std::string_view error;
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }

// A released package is named after the version without its "v", the platform and the
// architecture, with .exe added for Windows. The error rows cover the password, the key and the
// package in turn, and each expects that nothing is written.
const ReleaseCase RELEASE_CASES[] = {
    {"KeyWithoutPassword", TestKey::Update, PasswordFrom::Nowhere, "", "linux", ELF_PROGRAM, TestKey::Update,
     "tessmoor-0.2.5-linux-x86_64", ""},
    {"PasswordFromEnvironment", TestKey::Protected, PasswordFrom::Environment, PROTECTED_KEY_PASSWORD, "linux",
     ELF_PROGRAM, TestKey::Protected, "tessmoor-0.2.5-linux-x86_64", ""},
    {"PasswordFromInput", TestKey::Protected, PasswordFrom::Input, PROTECTED_KEY_PASSWORD, "windows", SETUP_PROGRAM,
     std::nullopt, "tessmoor-0.2.5-windows-x86_64.exe", ""},
    {"WrongPassword", TestKey::Protected, PasswordFrom::Environment, "test-only", "linux", ELF_PROGRAM, std::nullopt,
     "", "the password does not open the secret key"},
    {"NoPassword", TestKey::Protected, PasswordFrom::Nowhere, "", "linux", ELF_PROGRAM, std::nullopt, "",
     "the secret key is protected by a password: give it on standard input or in TESSMOOR_RELEASE_KEY_PASSWORD"},
    {"NotTheTrustedKey", TestKey::Other, PasswordFrom::Nowhere, "", "linux", ELF_PROGRAM, TestKey::Update, "",
     "the secret key (key id 3D5B6EDCF9C33A0A) is not the key of"},
    {"PackageOfAnotherPlatform", TestKey::Update, PasswordFrom::Nowhere, "", "windows", ELF_PROGRAM, std::nullopt, "",
     "the package is nothing the windows program installs"},
};

// Binary mode and an explicit length keep the NUL in the setup program. The stream is a temporary,
// so the file is flushed and closed before the shell starts.
void writeFile(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct Outcome {
    int status;
    json answer;
};

// Runs the program in a shell: the password, when given, in the variable
// or as standard input's one line; standard input is empty otherwise.
Outcome runRelease(const ReleaseCase& release, const fs::path& folder) {
    writeFile(folder / "package", release.package);
    // Written in every case, even if empty, because the shell's redirection needs the file to
    // exist.
    writeFile(folder / "input",
              release.passwordFrom == PasswordFrom::Input ? std::string(release.password) + "\n" : "");
    // Removes a password inherited from the environment of the test run, which would let the case
    // without a password succeed. The assignment added next must follow this option and precede
    // the program, as env expects.
    std::string command = "env -u TESSMOOR_RELEASE_KEY_PASSWORD ";
    if (release.passwordFrom == PasswordFrom::Environment)
        command += "TESSMOOR_RELEASE_KEY_PASSWORD='" + std::string(release.password) + "' ";
    // The version is given with a leading "v" and the address with a trailing slash. The checks
    // expect 0.2.5 and a single slash before the package name, so the program must normalise both.
    command += std::string(TESSMOOR_CLI) + " release --package " + (folder / "package").string() +
               " --version v0.2.5 --notes 'What is new' --platform " + std::string(release.platform) + " --url " +
               std::string(FOLDER_ADDRESS) + "/ --key " + keyFile(release.key, ".key").string() + " --out " +
               (folder / "out").string();
    if (release.trustedKey) command += " --public-key " + keyFile(*release.trustedKey, ".pub").string();
    command += " < " + (folder / "input").string() + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    // fgets delivers at most 255 characters at a time, so a longer answer is joined from pieces.
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    // pclose() waits for the shell to end and returns a wait status, from which the macro takes
    // the exit code.
    const int status = WEXITSTATUS(pclose(pipe));
    // Refusals must print JSON as well: parse() throws on any other output, which fails the test.
    return {status, json::parse(out)};
}

// The manifest read as the platform's program reads it, and the package it
// names checked as the program checks it.
void expectTheUpdaterAccepts(const ReleaseCase& release, const fs::path& out) {
    const std::string manifestName = std::string(release.platform) + ".json";
    const auto manifest = update::readUpdateManifest(readFile(out / manifestName));
    // Leaves only this helper when it fails, which is enough to keep the lines below from reading
    // a missing value.
    ASSERT_TRUE(manifest.value) << manifest.failure;
    EXPECT_EQ(manifest.value->version, "0.2.5");
    EXPECT_EQ(manifest.value->notes, "What is new");
    // The keys come from the updater's own lists, so a release that files its entry under another
    // key fails here.
    const std::vector<std::string> keys =
        release.platform == "linux" ? update::linuxPlatformKeys("x86_64") : update::windowsPlatformKeys();
    const auto entry = update::chooseEntry(*manifest.value, keys);
    ASSERT_TRUE(entry.value) << entry.failure;
    EXPECT_EQ(entry.value->url, std::string(FOLDER_ADDRESS) + "/" + std::string(release.packageName));
    // The manifest carries the whole signature file in base64, not just the signature line inside
    // it.
    EXPECT_EQ(entry.value->signature, encodeBase64(readFile(out / (std::string(release.packageName) + ".minisig"))));
    // nullopt means no objection. The version is passed along with the package's bytes, so the
    // check covers both.
    EXPECT_EQ(update::verifyUpdateSignature(publicKeySetting(release.key), entry.value->signature,
                                            readFile(out / release.packageName), "0.2.5"),
              std::nullopt);
}

class Release : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(Release, WritesAPackageThatMinisignAndTheUpdaterAcceptOrNothing) {
    const ReleaseCase& release = GetParam();
    const tessmoor::testing::ScratchFolder folder;
    const Outcome outcome = runRelease(release, folder.path());
    const fs::path out = fs::path(folder.path()) / "out";
    // A refused release exits with 1, explains itself in the JSON answer and does not even create
    // the output folder.
    if (!release.error.empty()) {
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.answer["released"], false);
        EXPECT_TRUE(outcome.answer["error"].get<std::string>().starts_with(release.error)) << outcome.answer;
        EXPECT_FALSE(fs::exists(out)) << "nothing is written";
        return;
    }
    ASSERT_EQ(outcome.status, 0) << outcome.answer;
    const std::string publicKeyFile = readFile(keyFile(release.key, ".pub"));
    // The key id is the last 16 characters of the public key file's first line, so they are
    // counted back from the first newline.
    EXPECT_EQ(outcome.answer["keyId"], publicKeyFile.substr(publicKeyFile.find('\n') - 16, 16))
        << "as minisign shows it";
    const fs::path package = out / release.packageName;
    EXPECT_EQ(readFile(package), release.package);
    EXPECT_TRUE(minisignVerifies(release.package, readFile(package.string() + ".minisig"), release.key));
    const std::string name(release.packageName);
    // Sorted because the place of the manifest varies: linux.json comes before the tessmoor names,
    // windows.json after them.
    std::vector<std::string> written{name, name + ".minisig", std::string(release.platform) + ".json"};
    std::sort(written.begin(), written.end());
    EXPECT_EQ(tessmoor::testing::namesIn(out), written) << "the three files, and no part file left";
    expectTheUpdaterAccepts(release, out);
}

INSTANTIATE_TEST_SUITE_P(Cases, Release, ::testing::ValuesIn(RELEASE_CASES),
                         [](const ::testing::TestParamInfo<ReleaseCase>& info) { return info.param.name; });

// Arguments refused before the key is opened, so that no password is asked.
struct UsageCase {
    const char* name;
    // The test reads one pair, changes[0] as the option and changes[1] as its value.
    std::vector<std::string> changes;  // option, value
    std::string_view error;
};

void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }

const UsageCase USAGE_CASES[] = {
    {"PlainHttpAddress", {"--url", "http://updates.example/updates"}, "--url must be the HTTPS address"},
    {"NotASemanticVersion", {"--version", "0.2"}, "--version must be a semantic version"},
    {"UnknownPlatform", {"--platform", "macos"}, "--platform must be linux or windows"},
    {"PasswordAsArgument", {"--password", "secret"}, "unknown option \"--password\""},
    {"MissingPackage", {"--package", "/nonexistent/package"}, "cannot read \"/nonexistent/package\""},
};

class ReleaseUsage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(ReleaseUsage, IsAUsageError) {
    // A set of options in which each case spoils a single thing, so the error can be traced to it.
    // The program under test serves as a package file that can be read, and the key is the
    // protected one, so opening it would call for a password.
    cli::Options options{{"--package", std::string(TESSMOOR_CLI)},
                         {"--version", "0.2.5"},
                         {"--notes", ""},
                         {"--platform", "linux"},
                         {"--url", std::string(FOLDER_ADDRESS)},
                         {"--key", keyFile(TestKey::Protected, ".key").string()},
                         {"--out", "/nonexistent/out"}};
    // Replaces the value of an option already present or adds a new one, as the --password case
    // does.
    options[GetParam().changes[0]] = GetParam().changes[1];
    cli::Arguments args{"release"};
    for (const auto& [name, value] : options) args.insert(args.end(), {name, value});
    cli::CommandContext context{"2026-12-15"};
    // ADD_FAILURE records the failure and goes on, so it can stand in a function that returns a
    // value, where FAIL() would not compile.
    context.releaseKeyPassword = []() -> std::optional<std::string> {
        ADD_FAILURE() << "no password is asked";
        return std::nullopt;
    };
    // The command runs inside the test process here, so the exception itself can be examined.
    // Exceptions of other types are not caught and fail the test.
    try {
        cli::runCommand(args, context);
        ADD_FAILURE() << "no usage error";
    } catch (const cli::UsageError& error) {
        EXPECT_TRUE(std::string(error.what()).starts_with(GetParam().error)) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReleaseUsage, ::testing::ValuesIn(USAGE_CASES),
                         [](const ::testing::TestParamInfo<UsageCase>& info) { return info.param.name; });

}  // namespace
