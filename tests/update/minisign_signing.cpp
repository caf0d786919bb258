/*
 * Runs the external minisign program on files in a scratch folder and hands back what it wrote or
 * whether it accepted them. Signing writes the bytes to a package file, has minisign put a
 * signature file beside it and reads that text back; verifying writes both files and keeps only
 * the exit status. Each call makes its own folder, so no file carries over to the next call.
 * Failed signing throws, while a refused signature is a plain false.
 */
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

extern char** environ;

namespace tessmoor::update::signing_fixture {

namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& path, std::string_view bytes) {
    std::ofstream stream(path, std::ios::binary);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream failed as well, so this one check also covers a path that
    // cannot be created.
    if (!stream) throw std::runtime_error("cannot write " + path.string());
}

// A new folder under the system's temporary folder, removed with everything
// in it when the object goes.
class ScratchFolder {
public:
    ScratchFolder() {
        // mkdtemp replaces the six X in place, so it needs a writable string, and path_ is set
        // only once the real name is known.
        std::string pattern = (fs::temp_directory_path() / "tessmoor-minisign-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder");
        path_ = pattern;
    }
    // A copy would remove the folder while the other object still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        // With an error code remove_all reports a failure there instead of throwing, and an
        // exception leaving a destructor would end the process.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Runs minisign with the arguments, its input closed so that it can never
// wait for a password; whether it succeeds.
bool minisignSucceeds(std::vector<std::string> arguments) {
    // The program's path becomes argv[0]. It has to go in before the pointers are collected, since
    // an insertion moves the strings and would leave argv pointing at the wrong places.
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
    // Read from left to right: without a child there is nothing to wait for, and the exit status
    // means something only if the child exited by itself. A child killed by a signal counts as a
    // failure.
    return spawned == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

fs::path keyFile(TestKey key, std::string_view extension) {
    // Indexed by the enum's value, so the names must keep the order of TestKey: Other is 1 and
    // gives "test-only-other".
    constexpr const char* NAMES[] = {"test-only-update", "test-only-other", "test-only-protected"};
    return fs::path(TESSMOOR_TEST_UPDATE_KEYS) / (NAMES[static_cast<int>(key)] + std::string(extension));
}

std::string readFile(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

std::string minisignSignatureFile(std::string_view bytes, const Signing& signing) {
    const ScratchFolder folder;
    const fs::path package = folder.path() / "package.bin";
    const fs::path signature = folder.path() / "package.bin.minisig";
    writeFile(package, bytes);
    std::vector<std::string> arguments{"-S", "-s", keyFile(signing.key, ".key"), "-m", package, "-x", signature};
    if (signing.form == SignatureForm::Legacy) arguments.push_back("-l");
    // Without a comment the option is left out, so that minisign writes its own; a comment that is
    // set but empty is still passed on.
    if (signing.trustedComment) arguments.insert(arguments.end(), {"-t", *signing.trustedComment});
    if (!minisignSucceeds(arguments)) throw std::runtime_error("minisign could not sign");
    return readFile(signature);
}

bool minisignVerifies(std::string_view bytes, std::string_view signatureFile, TestKey key) {
    const ScratchFolder folder;
    const fs::path package = folder.path() / "package.bin";
    const fs::path signature = folder.path() / "package.bin.minisig";
    writeFile(package, bytes);
    writeFile(signature, signatureFile);
    return minisignSucceeds({"-V", "-q", "-p", keyFile(key, ".pub"), "-m", package, "-x", signature});
}

std::string minisignSignatureField(std::string_view bytes, const Signing& signing) {
    return encodeBase64(minisignSignatureFile(bytes, signing));
}

std::string publicKeySetting(TestKey key) { return encodeBase64(readFile(keyFile(key, ".pub"))); }

}  // namespace tessmoor::update::signing_fixture
