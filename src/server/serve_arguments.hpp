#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "server/admin_address.hpp"
#include "server/server_limits.hpp"

namespace tessmoor::serve {

inline constexpr std::string_view USAGE =
    "usage: tessmoor-serve --port N [--host ADDRESS]\n"
    "                      [--data DIR [--data-limit SIZE] | --database URL [--database-pool N]]\n"
    "                      [--seasons FILE] [--updates DIR] [--cert FILE --key FILE] [--admin HOST:PORT]\n"
    "  --port N        0 to 65535; 0 picks a free port\n"
    "  --host ADDRESS  the address to listen on (default 127.0.0.1)\n"
    "  --data DIR      keep the accounts in a SQLite database in DIR (default: in memory)\n"
    "  --data-limit SIZE  the most that database may grow to, in bytes or with a K, M or G\n"
    "                  suffix, at least 64K; past it, changes answer 503 (default: no limit)\n"
    "  --database URL  keep them in PostgreSQL instead: a libpq connection string or\n"
    "                  postgresql:// URI (default: $TESSMOOR_DATABASE_URL when set)\n"
    "  --database-pool N  connections to PostgreSQL, 1 to 1000 (default 16)\n"
    "  --seasons FILE  the season calendar served as /seasons.json\n"
    "  --updates DIR   the update manifests and packages served under /updates/\n"
    "  --cert FILE     HTTPS with this certificate chain (PEM) ...\n"
    "  --key FILE      ... and this private key (PEM)\n"
    "  --admin HOST:PORT  answer GET /metrics (Prometheus) there; loopback addresses only\n";

inline constexpr std::string_view DEFAULT_HOST = "127.0.0.1";
// One connection per worker thread, so that no worker waits for another's.
inline constexpr std::size_t DEFAULT_DATABASE_POOL = ServerLimits{}.workers;
inline constexpr std::size_t MOST_DATABASE_POOL = 1000;
// A smaller limit is more likely a missing suffix than a wish.
inline constexpr std::uint64_t LEAST_DATA_LIMIT = 64 * 1024;

// What the command line asks for.
struct ServeOptions {
    std::uint16_t port = 0;
    std::string host{DEFAULT_HOST};
    std::optional<std::filesystem::path> dataFolder;
    std::optional<std::uint64_t> dataLimit;  // bytes
    std::optional<std::string> database;     // a PostgreSQL connection string
    std::size_t databasePool = DEFAULT_DATABASE_POOL;
    std::optional<std::filesystem::path> seasonsFile;
    std::optional<std::filesystem::path> updatesFolder;
    std::optional<std::filesystem::path> certificate;
    std::optional<std::filesystem::path> privateKey;
    std::optional<AdminAddress> admin;
};

// Why a command line cannot be followed, in a sentence for the user.
struct ArgumentError {
    std::string message;
};

// The options of a command line (program name left out): "--port" is
// required, every option takes one value and may appear once, "--cert" and
// "--key" come together or not at all, and the accounts are kept in one
// place: "--data" (with "--data-limit" only beside it) and a database
// (given with "--database" or, failing that, in `databaseFromEnvironment`)
// exclude each other.
std::variant<ServeOptions, ArgumentError> parseArguments(
    std::span<const std::string_view> args, std::optional<std::string_view> databaseFromEnvironment = std::nullopt);

}  // namespace tessmoor::serve
