/*
 * Turns the command line into ServeOptions or the first error found. parseArguments walks the
 * arguments in pairs, looks each name up in the OPTIONS table and lets that option's setter check
 * and store the value. Rules that involve several options wait until the walk is done, so the
 * order of options on the command line does not matter to them. The database from the environment
 * is filled in between those checks, and the ones after it depend on that.
 */
#include "server/serve_arguments.hpp"

#include <array>
#include <charconv>
#include <functional>
#include <limits>
#include <set>

namespace tessmoor::serve {
namespace {

// The whole text as a number of the type: digits only, within its range.
template <typename Number>
std::optional<Number> wholeNumber(std::string_view text) {
    Number number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character that does not fit, so the end must be checked too:
    // "12x" parses as 12 but is refused here. A value out of range, such as 70000 for a 16-bit
    // port, comes back as an error.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return number;
}

// The size suffixes and the bytes each one stands for.
constexpr std::array<std::pair<char, std::uint64_t>, 3> SIZE_SUFFIXES{{
    {'K', std::uint64_t{1} << 10},
    {'M', std::uint64_t{1} << 20},
    {'G', std::uint64_t{1} << 30},
}};

// Cuts the suffix off the caller's view and returns its factor: "64K" becomes "64" and 1024. At
// most one suffix goes, so "1KK" leaves "1K", which wholeNumber then refuses. Lower-case letters
// are not suffixes.
std::uint64_t suffixFactor(std::string_view& text) {
    if (text.empty()) return 1;
    for (const auto& [suffix, factor] : SIZE_SUFFIXES) {
        if (text.back() == suffix) {
            text.remove_suffix(1);
            return factor;
        }
    }
    return 1;
}

// A number of bytes, with an optional K, M or G suffix; nothing when it
// does not fit in 64 bits.
std::optional<std::uint64_t> byteSize(std::string_view text) {
    // Must come before the number is parsed, since it removes the letter that wholeNumber would
    // refuse.
    const std::uint64_t factor = suffixFactor(text);
    const auto number = wholeNumber<std::uint64_t>(text);
    // Divides the limit rather than multiplying the number, as the product could wrap around
    // unnoticed. With G the largest number accepted is 17179869183; one more would be exactly
    // 2^64.
    if (!number || *number > std::numeric_limits<std::uint64_t>::max() / factor) return std::nullopt;
    return *number * factor;
}

// Takes one option's value into the options; an error message when the
// value does not do.
using Setter = std::function<std::optional<std::string>(ServeOptions&, std::string_view)>;

std::optional<std::string> setPath(std::optional<std::filesystem::path>& field, std::string_view value) {
    field = std::filesystem::path(value);
    return std::nullopt;
}

std::optional<std::string> setPoolSize(ServeOptions& options, std::string_view text) {
    const auto size = wholeNumber<std::size_t>(text);
    if (!size || *size < 1 || *size > MOST_DATABASE_POOL)
        return "--database-pool takes a number from 1 to " + std::to_string(MOST_DATABASE_POOL) + ", not \"" +
               std::string(text) + "\"";
    options.databasePool = *size;
    return std::nullopt;
}

std::optional<std::string> setDataLimit(ServeOptions& options, std::string_view text) {
    const auto size = byteSize(text);
    if (!size || *size < LEAST_DATA_LIMIT)
        return "--data-limit takes a size of at least 64K, in bytes or with a K, M or G suffix, not \"" +
               std::string(text) + "\"";
    options.dataLimit = *size;
    return std::nullopt;
}

std::optional<std::string> setAdmin(ServeOptions& options, std::string_view text) {
    auto parsed = parseAdminAddress(text);
    // The parser returns either a message or an address; the message is passed on as this option's
    // error.
    if (auto* problem = std::get_if<std::string>(&parsed)) return std::move(*problem);
    options.admin = std::get<AdminAddress>(std::move(parsed));
    return std::nullopt;
}

// A new option needs an entry here and the array's count raised; parseArguments finds it by name.
const std::array<std::pair<std::string_view, Setter>, 11> OPTIONS{{
    {"--port",
     [](ServeOptions& o, std::string_view v) -> std::optional<std::string> {
         const auto port = wholeNumber<std::uint16_t>(v);
         if (!port) return "--port takes a number from 0 to 65535, not \"" + std::string(v) + "\"";
         o.port = *port;
         return std::nullopt;
     }},
    {"--host",
     [](ServeOptions& o, std::string_view v) -> std::optional<std::string> {
         o.host = std::string(v);
         return std::nullopt;
     }},
    {"--data", [](ServeOptions& o, std::string_view v) { return setPath(o.dataFolder, v); }},
    {"--data-limit", setDataLimit},
    {"--database",
     [](ServeOptions& o, std::string_view v) -> std::optional<std::string> {
         o.database = std::string(v);
         return std::nullopt;
     }},
    {"--database-pool", setPoolSize},
    {"--seasons", [](ServeOptions& o, std::string_view v) { return setPath(o.seasonsFile, v); }},
    {"--updates", [](ServeOptions& o, std::string_view v) { return setPath(o.updatesFolder, v); }},
    {"--cert", [](ServeOptions& o, std::string_view v) { return setPath(o.certificate, v); }},
    {"--key", [](ServeOptions& o, std::string_view v) { return setPath(o.privateKey, v); }},
    {"--admin", setAdmin},
}};

// The pointer leads into the constant table, so the caller may keep it without owning it. Null
// means an unknown option.
const Setter* setterFor(std::string_view name) {
    for (const auto& [option, setter] : OPTIONS)
        if (option == name) return &setter;
    return nullptr;
}

}  // namespace

std::variant<ServeOptions, ArgumentError> parseArguments(std::span<const std::string_view> args,
                                                         std::optional<std::string_view> databaseFromEnvironment) {
    ServeOptions options;
    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < args.size(); i += 2) {
        const std::string_view name = args[i];
        const Setter* setter = setterFor(name);
        if (!setter) return ArgumentError{"unknown option \"" + std::string(name) + "\""};
        if (!seen.insert(name).second) return ArgumentError{std::string(name) + " is given twice"};
        // Checked after the name, so a mistyped last option is reported as unknown rather than as
        // lacking a value.
        if (i + 1 >= args.size()) return ArgumentError{std::string(name) + " needs a value"};
        // Whatever follows a name is its value, even another option: in "--port --host", the port
        // setter gets "--host" and refuses it.
        const std::string_view value = args[i + 1];
        if (value.empty()) return ArgumentError{std::string(name) + " needs a value"};
        if (auto error = (*setter)(options, value)) return ArgumentError{std::move(*error)};
    }
    if (!seen.contains("--port")) return ArgumentError{"--port is required"};
    if (seen.contains("--cert") != seen.contains("--key")) {
        return ArgumentError{"--cert and --key go together: give both for HTTPS, or neither"};
    }
    // The command line wins over the environment, and an empty variable counts as unset.
    if (!options.database && databaseFromEnvironment && !databaseFromEnvironment->empty())
        options.database = std::string(*databaseFromEnvironment);
    // Looks at the options rather than at the names seen, so a database from the environment
    // clashes with a data folder too; the message names the source that applies.
    if (options.database && options.dataFolder) {
        return ArgumentError{
            seen.contains("--database")
                ? "--data and --database exclude each other: keep the accounts in one place"
                : "--data and TESSMOOR_DATABASE_URL exclude each other: keep the accounts in one place"};
    }
    // After the environment has been consulted, so a pool size is also accepted beside a database
    // given there.
    if (seen.contains("--database-pool") && !options.database)
        return ArgumentError{"--database-pool needs a database (--database)"};
    if (seen.contains("--data-limit") && !options.dataFolder)
        return ArgumentError{"--data-limit needs a data folder (--data)"};
    return options;
}

}  // namespace tessmoor::serve
