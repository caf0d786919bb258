/*
 * Plays one level with the autoplayer as often as asked and answers with the number of wins and,
 * in run order, the shuffles and leftovers of each run. A single generator feeds all runs, so
 * where one run stops drawing the next one goes on.
 */
#include "cli/cli_bot.hpp"

#include <nlohmann/json.hpp>

#include "autoplay.hpp"
#include "levels.hpp"

namespace tessmoor::cli {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::uint64_t MAX_RUNS = 100000;

}  // namespace

Answer botCommand(const Arguments& args, const CommandContext&) {
    const Options options = parseOptions(args, {"--level", "--runs", "--seed"});
    const auto level = static_cast<int>(parseNumber(required(options, "--level", "bot"), "--level", LEVEL_COUNT - 1));
    const std::uint64_t runs = options.contains("--runs") ? parseNumber(options.at("--runs"), "--runs", MAX_RUNS) : 1;
    const std::uint32_t seed = options.contains("--seed") ? parseSeed(options.at("--seed"), "--seed") : 1;

    const LevelDef def = levelDef(level);
    Rng rng(seed);
    // Holds the generator by reference, so copies of this callable still advance the same
    // sequence.
    const RandomSource source = [&rng] { return rng.next(); };
    int won = 0;
    Json shuffles = Json::array();
    Json left = Json::array();
    for (std::uint64_t run = 0; run < runs; ++run) {
        // Each run gets a fresh board from the level's own seed; --seed affects only the draws
        // handed to the autoplayer.
        Board board(*def.layout, def.seed, def.kinds);
        board.level = level;
        const BotResult result = botPlay(board, source);
        won += result.won ? 1 : 0;
        shuffles.push_back(result.shuffles);
        left.push_back(result.left);
    }
    return {Json{{"level", level}, {"runs", runs}, {"seed", seed}, {"won", won}, {"shuffles", shuffles}, {"left", left}}
                .dump()};
}

}  // namespace tessmoor::cli
