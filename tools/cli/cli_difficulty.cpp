/*
 * Runs the same number of plays with the same seed on each level, from 0 up, and collects the
 * percentages and their names. Both lists grow in the same pass, so entry i of either belongs to
 * level i.
 */
#include "cli/cli_difficulty.hpp"

#include <nlohmann/json.hpp>

#include "level_difficulty.hpp"

namespace tessmoor::cli {

namespace {

using Json = nlohmann::ordered_json;

// Bounds the count while it is still 64 bits wide, so the cast to int cannot cut it.
constexpr std::uint64_t MAX_PLAYS = 10000;

}  // namespace

Answer difficultyCommand(const Arguments& args, const CommandContext&) {
    const Options options = parseOptions(args, {"--plays", "--seed"});
    const auto plays = static_cast<int>(
        options.contains("--plays") ? parseNumber(options.at("--plays"), "--plays", MAX_PLAYS) : DIFFICULTY_PLAYS);
    const std::uint32_t seed = options.contains("--seed") ? parseSeed(options.at("--seed"), "--seed") : DIFFICULTY_SEED;
    Json percent = Json::array();
    Json names = Json::array();
    for (int level = 0; level < LEVEL_COUNT; ++level) {
        const int share = cleanClearPercent(level, plays, seed);
        percent.push_back(share);
        names.push_back(difficultyName(share));
    }
    return {Json{{"plays", plays}, {"seed", seed}, {"percent", percent}, {"difficulty", names}}.dump()};
}

}  // namespace tessmoor::cli
