#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace tessmoor::serve {

inline constexpr std::string_view USAGE =
    "usage: tessmoor-serve --port N [--host ADDRESS] [--data DIR] [--seasons FILE] [--updates DIR]\n"
    "                      [--cert FILE --key FILE]\n"
    "  --port N        0 to 65535; 0 picks a free port\n"
    "  --host ADDRESS  the address to listen on (default 127.0.0.1)\n"
    "  --data DIR      keep the accounts in a SQLite database in DIR (default: in memory)\n"
    "  --seasons FILE  the season calendar served as /seasons.json\n"
    "  --updates DIR   the update manifests and packages served under /updates/\n"
    "  --cert FILE     HTTPS with this certificate chain (PEM) ...\n"
    "  --key FILE      ... and this private key (PEM)\n";

inline constexpr std::string_view DEFAULT_HOST = "127.0.0.1";

// What the command line asks for.
struct ServeOptions {
    std::uint16_t port = 0;
    std::string host{DEFAULT_HOST};
    std::optional<std::filesystem::path> dataFolder;
    std::optional<std::filesystem::path> seasonsFile;
    std::optional<std::filesystem::path> updatesFolder;
    std::optional<std::filesystem::path> certificate;
    std::optional<std::filesystem::path> privateKey;
};

// Why a command line cannot be followed, in a sentence for the user.
struct ArgumentError {
    std::string message;
};

// The options of a command line (program name left out): "--port" is
// required, every option takes one value and may appear once, and
// "--cert" and "--key" come together or not at all.
std::variant<ServeOptions, ArgumentError> parseArguments(std::span<const std::string_view> args);

}  // namespace tessmoor::serve
