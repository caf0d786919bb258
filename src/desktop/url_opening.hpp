#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "bridge/bridge_commands.hpp"

namespace tessmoor::shell {

// Far longer than any address the game opens (a share link with its text).
inline constexpr std::size_t MAX_OPENABLE_ADDRESS_LENGTH = 4096;

// Whether the shell hands an address to the system: its scheme is http,
// https, mailto or tel (in any case), it holds no control character and it
// is at most MAX_OPENABLE_ADDRESS_LENGTH long.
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
