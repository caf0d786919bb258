/*
 * Answers for a single day which season is active and what comes next, and checks calendar files.
 * Both a --file option and the check read a calendar from disk, but they treat a bad one
 * differently: calendarOption throws UsageError, while the check answers with an error text and
 * status 1.
 */
#include "cli/cli_seasons.hpp"

#include <optional>

#include "app/look_slots.hpp"
#include "cli/cli_files.hpp"
#include "common/local_day.hpp"
#include "common/stored_json.hpp"
#include "meta/season_track.hpp"
#include "meta/meta_json.hpp"
#include "meta/seasons_file_json.hpp"

namespace tessmoor::cli {

namespace {

using Json = stored_json::Json;

constexpr int CHECKED_DAYS = 400;
// The product is 43200000, the milliseconds from the start of a day to its noon.
constexpr meta::Moment NOON_MS = 12 * 3600000;

// Continues a sentence that starts with the quoted path, hence the lower-case opening.
constexpr const char* INVALID_FILE =
    "is not a valid seasons file: it needs \"v\" the number 1 and a list \"seasons\" whose every season has an "
    "\"id\" of 2 to 24 characters a-z, 0-9 or -, a \"name\" text and a \"palette\" whose \"base\" is #rrggbb";

Json nextJson(const std::optional<meta::NextEvent>& next) {
    // With no event ahead the answer holds a JSON null and not an empty object.
    if (!next) return nullptr;
    return {{"id", next->season.id}, {"inDays", next->inDays}};
}

// The distinct windows of a season that meet the days from `today` on.
Json windowsAhead(const meta::Season& season, std::chrono::year_month_day today) {
    Json windows = Json::array();
    std::string lastStart;
    // Day 0 is today itself, so the last day looked at is today plus 399.
    for (int n = 0; n < CHECKED_DAYS; ++n) {
        const std::string day = local_day::dayText(std::chrono::sys_days(today) + std::chrono::days(n));
        const std::optional<meta::DayWindow> window = meta::seasonWindow(season, day);
        // Neighbouring days of one window share its start, so comparing with the last start is
        // enough while the days run forward. A window met on ten days in a row is listed once, and
        // one already running today appears with its real start.
        if (!window || window->start == lastStart) continue;
        lastStart = window->start;
        windows.push_back({window->start, window->end});
    }
    return windows;
}

}  // namespace

meta::SeasonsFile calendarOption(const Options& options) {
    if (!options.contains("--file")) return meta::BUILTIN_SEASONS;
    const std::string& path = options.at("--file");
    std::optional<meta::SeasonsFile> file = meta::parseSeasonsFile(namedFileBytes(path));
    if (!file) throw UsageError("\"" + path + "\" " + INVALID_FILE);
    // *file is not a plain local variable, so without the move the whole calendar would be copied.
    return std::move(*file);
}

Answer seasonCommand(const Arguments& args, const CommandContext&) {
    if (args.size() < 2) throw UsageError("season needs a date");
    const std::string day = local_day::dayText(parseDay(args[1]));
    // parseOptions expects pairs after a leading word. Dropping the command word puts the date in
    // that place, so the pairs start right behind it.
    const Options options = parseOptions(Arguments(args.begin() + 1, args.end()), {"--file"});
    const meta::SeasonsFile file = calendarOption(options);
    // The text was just made from a parsed day, so the result is used without a test.
    const meta::Moment noon = *meta::parseDay(day) + NOON_MS;
    const std::optional<meta::ActiveSeason> active = meta::resolveSeason(file, noon);
    // Without an active season the track is built from an empty list of tiers.
    return {Json{{"day", day},
                 {"season", meta::activeSeasonJson(active)},
                 {"next", nextJson(meta::nextEvent(file, noon))},
                 {"track", meta::trackJson(active ? meta::buildTrack(*active, app::LOOK_SLOTS, std::nullopt)
                                                  : std::vector<meta::TrackTier>{})}}
                .dump()};
}

Answer seasonsCommand(const Arguments& args, const CommandContext& context) {
    if (args.size() != 3 || args[1] != "check") throw UsageError("seasons needs: check PATH");
    const Json value = stored_json::parse(namedFileBytes(args[2]));
    // Text that is not JSON and JSON that is no calendar get separate messages, both with status
    // 1.
    if (value.is_discarded()) return {Json{{"valid", false}, {"error", "\"" + args[2] + "\" is not JSON"}}.dump(), 1};
    const std::optional<meta::SeasonsFile> file = meta::readSeasonsFile(value);
    if (!file) return {Json{{"valid", false}, {"error", "\"" + args[2] + "\" " + INVALID_FILE}}.dump(), 1};

    // The day comes from the context and not from the clock, so the same file and context list the
    // same windows.
    const std::chrono::year_month_day today = parseDay(context.today);
    Json seasons = Json::array();
    for (const meta::Season& season : file->seasons)
        seasons.push_back({{"id", season.id}, {"windows", windowsAhead(season, today)}});
    return {Json{{"valid", true},
                 {"updated", file->updated ? Json(*file->updated) : Json(nullptr)},
                 {"from", context.today},
                 {"seasons", seasons}}
                .dump()};
}

}  // namespace tessmoor::cli
