// A calendar from the game service or from the cached copy
// ("pelmora.seasons"): read, adopted through the refresh, read again from
// the cache, and asked for the season and the next event of a few days.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fake/fake_http.hpp"
#include "fake/fake_store.hpp"
#include "meta/season_refresh.hpp"
#include "meta/seasons_file_json.hpp"
#include "property.hpp"

using namespace tessmoor;

namespace {

// Noon UTC of 2026-12-01, 2027-03-01 and 2028-02-20.
constexpr meta::Moment DAYS_TO_ASK[] = {1796126400000, 1803902400000, 1834660800000};

void askCalendar(const meta::SeasonsFile& file) {
    for (const meta::Moment moment : DAYS_TO_ASK) {
        if (const std::optional<meta::ActiveSeason> active = meta::resolveSeason(file, moment))
            fuzzing::require(active->daysLeft >= 1 && active->daysLeft <= active->days, "days left lie in the window");
        if (const std::optional<meta::NextEvent> next = meta::nextEvent(file, moment))
            fuzzing::require(next->inDays >= 1 && next->inDays <= 120, "the next event is within 120 days");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    platform::fake::FakeHttp http;
    http.replies.emplace(meta::SEASONS_PATH, platform::HttpReply{200, text});
    platform::fake::FakeStore store;
    std::optional<meta::SeasonsFile> adopted;
    meta::refreshFromService(http, store, meta::BUILTIN_SEASONS,
                             [&](meta::SeasonsFile file) { adopted = std::move(file); });

    const std::optional<meta::SeasonsFile> read = meta::parseSeasonsFile(text);
    if (adopted) {
        fuzzing::require(read.has_value(), "an adopted file reads on its own");
        fuzzing::require(meta::cachedOrBuiltin(store).updated == adopted->updated, "the cache holds the adopted file");
    }
    platform::fake::FakeStore cache;
    cache.items.emplace(meta::SEASONS_KEY, text);
    askCalendar(meta::cachedOrBuiltin(cache));
    if (read) askCalendar(*read);
    return 0;
}
