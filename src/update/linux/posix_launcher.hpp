#pragma once

#include "update/installer_launcher.hpp"

namespace tessmoor::update {

// Starts a program with posix_spawn in a session of its own, with the
// default signal handling and an empty signal mask, and without waiting for
// it. It gets the game's standard input, output and error and none of its
// other open files (the window's sockets and pipes).
class PosixLauncher : public InstallerLauncher {
public:
    MaybeFailure start(const std::string& program, const std::vector<std::string>& arguments) override;
};

}  // namespace tessmoor::update
