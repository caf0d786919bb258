/*
 * Deals the boards of all levels and of a run of days, replays each deal as matches, and reports
 * the outcome as JSON with an exit status. verifyCommand settles the range of days and collects
 * one CheckedBoard per deal, checkDeal judges each of them, and verifyAnswer works from that list
 * alone, without dealing anything itself.
 */
#include "cli/cli_verify.hpp"

#include <nlohmann/json.hpp>

#include "common/local_day.hpp"
#include "daily.hpp"
#include "levels.hpp"

namespace tessmoor::cli {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::uint64_t DEFAULT_DAYS = 3650;
constexpr std::chrono::year_month_day LAST_DAY{std::chrono::year{9999}, std::chrono::December, std::chrono::day{31}};

// The days from `from` to the last day a four-digit year can write, both counted.
std::uint64_t daysFromUpToLastDay(std::chrono::year_month_day from) {
    // From 9999-12-30 the difference is 1, so 2 days are left.
    return static_cast<std::uint64_t>((std::chrono::sys_days(LAST_DAY) - std::chrono::sys_days(from)).count() + 1);
}

std::chrono::year_month_day dayAfter(std::chrono::year_month_day day, int count) {
    // Adding on sys_days carries over month and year ends: 2024-12-31 plus 1 gives 2025-01-01.
    return std::chrono::sys_days(day) + std::chrono::days(count);
}

Board levelBoard(int index) {
    const LevelDef def = levelDef(index);
    return Board(*def.layout, def.seed, def.kinds);
}

Json namesWith(std::span<const CheckedBoard> boards, DealCheck check) {
    Json names = Json::array();
    for (const CheckedBoard& board : boards)
        if (board.check == check) names.push_back(board.name);
    return names;
}

}  // namespace

// The board comes by value because the replay plays on it.
DealCheck checkDeal(Board board) {
    if (!board.dealOrder()) return DealCheck::FellBack;
    for (const IdPair& pair : *board.dealOrder())
        if (!board.match(board.tile(pair[0]), board.tile(pair[1]))) return DealCheck::ReplayFailed;
    // Matching every listed pair is not enough: the board must also count as won afterwards.
    return board.won() ? DealCheck::Clean : DealCheck::ReplayFailed;
}

Answer verifyAnswer(std::chrono::year_month_day from, int days, std::span<const CheckedBoard> boards) {
    const Json fallbacks = namesWith(boards, DealCheck::FellBack);
    const Json failedReplays = namesWith(boards, DealCheck::ReplayFailed);
    // The last day is itself counted, so 1 day from 2025-01-01 ends on 2025-01-01; with 0 days
    // there is none and the report holds null.
    const Json to = days > 0 ? Json(local_day::dayText(dayAfter(from, days - 1))) : Json();
    const Json report{{"from", local_day::dayText(from)},
                      {"to", to},
                      {"days", days},
                      {"boards", boards.size()},
                      {"fallbacks", fallbacks},
                      {"failedReplays", failedReplays}};
    return {report.dump(), fallbacks.empty() && failedReplays.empty() ? 0 : 1};
}

Answer verifyCommand(const Arguments& args, const CommandContext& context) {
    const Options options = parseOptions(args, {"--days", "--from"});
    const std::chrono::year_month_day from =
        parseDay(options.contains("--from") ? options.at("--from") : context.today);
    const std::uint64_t daysLeft = daysFromUpToLastDay(from);
    // Both the given and the default count are held to daysLeft, so no day passes the last one
    // that can be written: from 9999-12-30 the default of 3650 becomes 2.
    const auto days =
        static_cast<int>(options.contains("--days") ? parseNumber(options.at("--days"), "--days", daysLeft)
                                                    : std::min(DEFAULT_DAYS, daysLeft));

    std::vector<CheckedBoard> boards;
    for (int i = 0; i < LEVEL_COUNT; ++i) boards.push_back({"level " + std::to_string(i), checkDeal(levelBoard(i))});
    for (int d = 0; d < days; ++d) {
        const std::string day = local_day::dayText(dayAfter(from, d));
        boards.push_back({"daily " + day, checkDeal(dealDaily(day))});
    }
    return verifyAnswer(from, days, boards);
}

}  // namespace tessmoor::cli
