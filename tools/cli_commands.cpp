/*
 * Turns a command line into one line of JSON. runCommand chooses the command by the first word and
 * hands on the whole list, and the chosen command checks its arguments before it computes its
 * result. Bad arguments leave as a UsageError with a text for the user, so a caller gets either a
 * whole object or an exception.
 */
#include "cli_commands.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <nlohmann/json.hpp>

#include "daily.hpp"
#include "levels.hpp"

namespace tessmoor::cli {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::uint64_t MAX_SHUFFLES = 100000;

// Accepts plain decimal digits only: from_chars takes no leading blank or sign for an unsigned
// value and reports overflow as an error. It stops at the first other character, so "12x" is
// caught by comparing `end` with the end of the text.
std::uint64_t parseNumber(const std::string& text, const std::string& what, std::uint64_t max) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > max)
        throw UsageError(what + " must be a whole number from 0 to " + std::to_string(max) + ", not \"" + text + "\"");
    return value;
}

// "--name value" pairs; every name must be known and given once.
std::map<std::string, std::string> parseOptions(const std::vector<std::string>& args, std::size_t from,
                                                std::initializer_list<const char*> known) {
    std::map<std::string, std::string> options;
    // `from` skips the command word, and each step takes a name with its value. The value is not
    // examined here: in "--seed --kinds" the second word becomes the seed's text and is refused
    // later as a number.
    for (std::size_t i = from; i < args.size(); i += 2) {
        const std::string& name = args[i];
        if (std::find(known.begin(), known.end(), name) == known.end())
            throw UsageError("unknown option \"" + name + "\"");
        if (i + 1 >= args.size()) throw UsageError(name + " needs a value");
        // emplace leaves an existing entry alone and reports false, which reveals the repeat.
        if (!options.emplace(name, args[i + 1]).second) throw UsageError(name + " is given twice");
    }
    return options;
}

// The result refers into `options`, so the map must outlive it.
const std::string& required(const std::map<std::string, std::string>& options, const std::string& name) {
    const auto found = options.find(name);
    if (found == options.end()) throw UsageError("deal needs " + name);
    return found->second;
}

std::string dealCommand(const std::vector<std::string>& args) {
    const auto options = parseOptions(args, 1, {"--layout", "--seed", "--kinds", "--shuffles"});
    const std::string& layoutId = required(options, "--layout");
    const Layout* layout = findLayout(layoutId);
    if (!layout) throw UsageError("unknown layout \"" + layoutId + "\"");
    const std::uint64_t seed = parseNumber(required(options, "--seed"), "--seed", UINT32_MAX);
    const auto kinds = static_cast<int>(parseNumber(required(options, "--kinds"), "--kinds", 42));
    const auto shuffles =
        options.contains("--shuffles") ? parseNumber(options.at("--shuffles"), "--shuffles", MAX_SHUFFLES) : 0;

    // The board keeps no record of how its deal went, so the deal is made
    // once more on a copy of its tiles to report it.
    Board board(*layout, seed, kinds);
    // The copy and the use of board.seed below must come before the shuffles, so that the second
    // deal starts from what the constructor left.
    std::vector<Tile> replay = board.tiles;
    std::vector<Tile*> replayTiles;
    // These pointers go into `replay`, which must not grow or move from here on.
    for (Tile& t : replay) replayTiles.push_back(&t);
    // Tells of the first deal only; the shuffles that follow do not change it.
    const bool placed = dealTiles(replayTiles, board.seed, kinds);
    for (std::uint64_t i = 0; i < shuffles; ++i) board.shuffle();

    Json kindList = Json::array();
    for (const Tile& t : board.tiles) kindList.push_back(t.kind);
    return Json{{"layout", layoutId}, {"seed", seed}, {"kinds", kindList}, {"placed", placed}, {"shuffles", shuffles}}
        .dump();
}

std::string levelCommand(const std::vector<std::string>& args) {
    if (args.size() != 2) throw UsageError("level needs one level index");
    // Indexes count from 0, so the highest one accepted is LEVEL_COUNT - 1.
    const auto index = static_cast<int>(parseNumber(args[1], "the level index", LEVEL_COUNT - 1));
    const LevelDef def = levelDef(index);
    return Json{{"index", def.index}, {"name", def.name},     {"layout", def.layout->id}, {"tiles", tileCount(*def.layout)},
                {"kinds", def.kinds}, {"target", def.target}, {"seed", def.seed}}
        .dump();
}

// 2024 is a leap year by the rule of 4, 1900 is not because 100 divides it, and 2000 is because
// 400 does.
bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The shape is checked first, so the stoi calls below see digits only and cannot throw.
bool isCalendarDay(const std::string& day) {
    static const std::string shape = "dddd-dd-dd";
    if (day.size() != shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(day[i])) : day[i] != shape[i]) return false;
    const int year = std::stoi(day.substr(0, 4));
    const int month = std::stoi(day.substr(5, 2));
    const int date = std::stoi(day.substr(8, 2));
    constexpr int DAYS_IN_MONTH[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Must come before the table is read, as the month is its index.
    if (month < 1 || month > 12 || date < 1) return false;
    // For 2024-02-29 the limit is 28 + 1 and the day passes; for 2023-02-29 it stays 28 and the
    // day fails.
    return date <= DAYS_IN_MONTH[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
}

std::string dailyCommand(const std::vector<std::string>& args) {
    if (args.size() != 2) throw UsageError("daily needs one date");
    const std::string& day = args[1];
    if (!isCalendarDay(day)) throw UsageError("\"" + day + "\" is not a calendar date as YYYY-MM-DD");
    return Json{{"day", day}, {"seed", dailySeed(day)}, {"layout", dailyLayout(day).id}}.dump();
}

}  // namespace

// The command word stays at args[0], which is why a command with one argument expects a size of 2.
std::string runCommand(const std::vector<std::string>& args) {
    if (args.empty()) throw UsageError("a command is needed");
    if (args[0] == "deal") return dealCommand(args);
    if (args[0] == "level") return levelCommand(args);
    if (args[0] == "daily") return dailyCommand(args);
    throw UsageError("unknown command \"" + args[0] + "\"");
}

}  // namespace tessmoor::cli
