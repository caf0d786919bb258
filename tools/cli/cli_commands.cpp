/*
 * Looks up the first argument in a table of commands and calls the matching function with the
 * whole list, command word included. The commands defined here check their text arguments before
 * using them, throw UsageError for a bad one, and otherwise answer with one JSON object and status
 * 0.
 */
#include "cli/cli_commands.hpp"

#include <nlohmann/json.hpp>

#include "common/local_day.hpp"
#include "cli/cli_bot.hpp"
#include "cli/cli_catalogue.hpp"
#include "cli/cli_difficulty.hpp"
#include "cli/cli_release.hpp"
#include "cli/cli_seasons.hpp"
#include "cli/cli_verify.hpp"
#include "daily.hpp"
#include "levels.hpp"

namespace tessmoor::cli {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::uint64_t MAX_SHUFFLES = 100000;

Answer dealCommand(const Arguments& args, const CommandContext&) {
    const Options options = parseOptions(args, {"--layout", "--seed", "--kinds", "--shuffles"});
    const std::string& layoutId = required(options, "--layout", "deal");
    const Layout* layout = findLayout(layoutId);
    if (!layout) throw UsageError("unknown layout \"" + layoutId + "\"");
    const std::uint32_t seed = parseSeed(required(options, "--seed", "deal"), "--seed");
    const int kinds = parseKindCount(required(options, "--kinds", "deal"));
    const auto shuffles =
        options.contains("--shuffles") ? parseNumber(options.at("--shuffles"), "--shuffles", MAX_SHUFFLES) : 0;

    Board board(*layout, seed, kinds);
    // Read before the shuffles, so it tells of the deal itself, while the tile kinds listed below
    // are those after the last shuffle.
    const bool placed = board.dealOrder().has_value();
    for (std::uint64_t i = 0; i < shuffles; ++i) board.shuffle();

    Json kindList = Json::array();
    for (const Tile& t : board.tiles()) kindList.push_back(t.kind);
    return {Json{{"layout", layoutId}, {"seed", seed}, {"kinds", kindList}, {"placed", placed}, {"shuffles", shuffles}}
                .dump()};
}

Answer levelCommand(const Arguments& args, const CommandContext&) {
    // The command word is args[0], so a size of 2 means exactly one index.
    if (args.size() != 2) throw UsageError("level needs one level index");
    const auto index = static_cast<int>(parseNumber(args[1], "the level index", LEVEL_COUNT - 1));
    const LevelDef def = levelDef(index);
    return {Json{{"index", def.index},
                 {"name", def.name},
                 {"layout", def.layout->id},
                 {"tiles", tileCount(*def.layout)},
                 {"kinds", def.kinds},
                 {"target", def.target},
                 {"seed", def.seed}}
                .dump()};
}

Answer dailyCommand(const Arguments& args, const CommandContext&) {
    if (args.size() != 2) throw UsageError("daily needs one date");
    // The date is parsed and written out again, so the seed and the layout come from a checked day
    // and not from the raw argument.
    const std::string day = local_day::dayText(parseDay(args[1]));
    return {Json{{"day", day}, {"seed", dailySeed(day)}, {"layout", dailyLayout(day).id}}.dump()};
}

struct Command {
    const char* word;
    Answer (*run)(const Arguments&, const CommandContext&);
};

// A command can be reached only through its row here. The USAGE text is kept separately and has to
// be changed along with it.
constexpr Command COMMANDS[] = {
    {"deal", dealCommand},
    {"level", levelCommand},
    {"daily", dailyCommand},
    {"verify", verifyCommand},
    {"bot", botCommand},
    {"season", seasonCommand},
    {"seasons", seasonsCommand},
    {"catalogue", catalogueCommand},
    {"difficulty", difficultyCommand},
    {"release", releaseCommand},
};

}  // namespace

Answer runCommand(const Arguments& args, const CommandContext& context) {
    if (args.empty()) throw UsageError("a command is needed");
    // args[0] is a std::string, so this compares characters and not pointers; the match is exact
    // and case matters.
    for (const Command& command : COMMANDS)
        if (args[0] == command.word) return command.run(args, context);
    throw UsageError("unknown command \"" + args[0] + "\"");
}

}  // namespace tessmoor::cli
