/*
 * Starts a program detached from the game through posix_spawn. SpawnSettings prepares what the
 * child must not inherit, argumentVector lends the strings as a C array, and start puts both
 * together with the game's environment.
 */
#include "update/linux/posix_launcher.hpp"

#include <signal.h>
#include <spawn.h>

#include <cstring>

extern char** environ;

namespace tessmoor::update {
namespace {

constexpr int firstFileNotPassedOn = 3;  // after standard input, output and error

// posix_spawn's settings for a program that lives on after the game.
class SpawnSettings {
public:
    SpawnSettings() {
        posix_spawn_file_actions_init(&files_);
        // Carried out in the child only, so the game's own files stay open.
        posix_spawn_file_actions_addclosefrom_np(&files_, firstFileNotPassedOn);
        posix_spawnattr_init(&attributes_);
        sigset_t none;
        sigset_t all;
        sigemptyset(&none);
        sigfillset(&all);
        posix_spawnattr_setsigmask(&attributes_, &none);
        // Ignored signals would otherwise stay ignored in the new program, as a blocked mask would
        // stay blocked.
        posix_spawnattr_setsigdefault(&attributes_, &all);
        // The mask and the default set have no effect without their flags.
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnSettings() {
        posix_spawnattr_destroy(&attributes_);
        posix_spawn_file_actions_destroy(&files_);
    }
    // A copy would destroy the same posix_spawn objects twice.
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    const posix_spawn_file_actions_t* files() const { return &files_; }
    const posix_spawnattr_t* attributes() const { return &attributes_; }

private:
    posix_spawn_file_actions_t files_;
    posix_spawnattr_t attributes_;
};

// argv: the program, its arguments, and the closing null.
std::vector<char*> argumentVector(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> vector{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) vector.push_back(const_cast<char*>(argument.c_str()));
    vector.push_back(nullptr);
    return vector;
}

}  // namespace

MaybeFailure PosixLauncher::start(const std::string& program, const std::vector<std::string>& arguments) {
    const SpawnSettings settings;
    pid_t started = 0;
    // posix_spawn returns its error number instead of setting errno.
    const int error = posix_spawn(&started, program.c_str(), settings.files(), settings.attributes(),
                                  argumentVector(program, arguments).data(), environ);
    if (error != 0) return "could not start " + program + ": " + std::strerror(error);
    return std::nullopt;
}

}  // namespace tessmoor::update
