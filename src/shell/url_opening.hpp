#pragma once

#include <string>
#include <string_view>

#include "bridge_commands.hpp"

namespace tessmoor::shell {

// Whether the shell hands an address to the system: its scheme is http,
// https, mailto or tel (in any case).
bool isOpenableAddress(std::string_view address);

// Hands an address to the system's default handler for it (for web
// addresses, the system browser). Called away from the window's thread.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Throws std::runtime_error with a description when the system cannot
    // open it.
    virtual void open(const std::string& address) = 0;
};

// The bridge command "openUrl" with its argument `url`: refuses addresses
// that are not openable with "Not allowed to open url " and the address,
// hands the others to `opener` and resolves with null.
CommandHandler openUrlCommand(UrlOpener& opener);

}  // namespace tessmoor::shell
