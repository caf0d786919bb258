/*
 * Builds the catalogue of looks for the app's slots from the calendar that calendarOption picks,
 * and answers with it as JSON.
 */
#include "cli/cli_catalogue.hpp"

#include "app/look_slots.hpp"
#include "cli/cli_seasons.hpp"
#include "meta/looks_catalogue.hpp"
#include "meta/meta_json.hpp"

namespace tessmoor::cli {

Answer catalogueCommand(const Arguments& args, const CommandContext&) {
    const meta::SeasonsFile file = calendarOption(parseOptions(args, {"--file"}));
    return {meta::catalogueJson(meta::buildCatalogue(app::LOOK_SLOTS, file.seasons)).dump()};
}

}  // namespace tessmoor::cli
