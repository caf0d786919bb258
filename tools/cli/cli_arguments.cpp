/*
 * Turns command line words into checked values and reports bad input by throwing UsageError with a
 * text for the user. parseOptions pairs names with values, required looks one up, and the parse
 * functions convert the text found. They treat large numbers differently: parseNumber refuses
 * them, parseSeed wraps them and parseKindCount caps them.
 */
#include "cli/cli_arguments.hpp"

#include <algorithm>
#include <charconv>

#include "common/local_day.hpp"
#include "tile_kinds.hpp"

namespace tessmoor::cli {

namespace {

bool allDigits(const std::string& text) {
    // Compares with the digits directly, so signs, spaces and an empty text are refused whatever
    // the locale.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void requireDigits(const std::string& text, const std::string& what) {
    if (!allDigits(text)) throw UsageError(what + " must be a whole number of 0 or more, not \"" + text + "\"");
}

int digitValue(char c) { return c - '0'; }

}  // namespace

Options parseOptions(const Arguments& args, std::initializer_list<const char*> known) {
    Options options;
    // Starts after the first word and takes two at a time, a name and its value.
    for (std::size_t i = 1; i < args.size(); i += 2) {
        const std::string& name = args[i];
        if (std::find(known.begin(), known.end(), name) == known.end())
            throw UsageError("unknown option \"" + name + "\"");
        if (i + 1 >= args.size()) throw UsageError(name + " needs a value");
        // emplace does not replace an existing entry, so a repeated name is noticed here.
        if (!options.emplace(name, args[i + 1]).second) throw UsageError(name + " is given twice");
    }
    return options;
}

const std::string& required(const Options& options, const std::string& name, const std::string& command) {
    const auto found = options.find(name);
    if (found == options.end()) throw UsageError(command + " needs " + name);
    // The reference points into options, which must outlive its use.
    return found->second;
}

std::uint64_t parseNumber(const std::string& text, const std::string& what, std::uint64_t max) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Reading stops at the first other character, so the end is checked too: "12x" is refused. A
    // number too large for 64 bits comes back as an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > max)
        throw UsageError(what + " must be a whole number from 0 to " + std::to_string(max) + ", not \"" + text + "\"");
    return value;
}

std::uint32_t parseSeed(const std::string& text, const std::string& what) {
    requireDigits(text, what);
    std::uint32_t seed = 0;  // unsigned arithmetic wraps modulo 2^32
    // For example, 4294967297 gives 1.
    for (char c : text) seed = seed * 10u + static_cast<std::uint32_t>(digitValue(c));
    return seed;
}

int parseKindCount(const std::string& text) {
    requireDigits(text, "--kinds");
    int count = 0;
    // Capping at every step and not at the end keeps a long row of digits from overflowing the
    // int.
    for (char c : text) count = std::min(count * 10 + digitValue(c), KIND_COUNT);
    return count;
}

std::chrono::year_month_day parseDay(const std::string& text) {
    if (const std::optional<std::chrono::year_month_day> day = local_day::readDay(text)) return *day;
    throw UsageError("\"" + text + "\" is not a calendar date as YYYY-MM-DD");
}

}  // namespace tessmoor::cli
