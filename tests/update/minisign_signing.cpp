#include "minisign_signing.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include <sodium.h>

extern char** environ;

namespace tessmoor::update::signing_fixture {

namespace {

namespace fs = std::filesystem;

fs::path keyFile(TestKey key, std::string_view extension) {
    const std::string name = key == TestKey::Update ? "test-only-update" : "test-only-other";
    return fs::path(TESSMOOR_TEST_UPDATE_KEYS) / (name + std::string(extension));
}

std::string readFile(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, std::string_view bytes) {
    std::ofstream stream(path, std::ios::binary);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!stream) throw std::runtime_error("cannot write " + path.string());
}

// A new folder under the system's temporary folder, removed with everything
// in it when the object goes.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "tessmoor-minisign-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder");
        path_ = pattern;
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Runs minisign with the arguments, its input closed so that it can never
// wait for a password, and throws unless it succeeds.
void runMinisign(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), TESSMOOR_MINISIGN);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, TESSMOOR_MINISIGN, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("minisign could not sign");
}

}  // namespace

std::string minisignSignatureFile(std::string_view bytes, const Signing& signing) {
    const ScratchFolder folder;
    const fs::path package = folder.path() / "package.bin";
    const fs::path signature = folder.path() / "package.bin.minisig";
    writeFile(package, bytes);
    std::vector<std::string> arguments{"-S", "-s", keyFile(signing.key, ".key"), "-m", package, "-x", signature};
    if (signing.form == SignatureForm::Legacy) arguments.push_back("-l");
    if (signing.trustedComment) arguments.insert(arguments.end(), {"-t", *signing.trustedComment});
    runMinisign(arguments);
    return readFile(signature);
}

std::string minisignSignatureField(std::string_view bytes, const Signing& signing) {
    return encodeBase64(minisignSignatureFile(bytes, signing));
}

std::string publicKeySetting(TestKey key) { return encodeBase64(readFile(keyFile(key, ".pub"))); }

std::string encodeBase64(std::string_view bytes) {
    std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    text.pop_back();  // the terminating NUL
    return text;
}

}  // namespace tessmoor::update::signing_fixture
