#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "run_snapshot.hpp"
#include "store.hpp"

namespace tessmoor::app {

inline constexpr const char* RUN_KEY = "tessmoor.run.v1";

// The stored run, or none when there is none or it may not be continued:
// another version, a daily run of a day other than today, a level run whose
// level lies outside 0..59, or any failure reading it.
std::optional<RunSnapshot> readRun(platform::Store& store, std::string_view today);
// Failures are ignored.
void writeRun(platform::Store& store, const RunSnapshot& run);
void removeRun(platform::Store& store);

// "Daily puzzle" or "Level N", then " · ", the tiles left and " tiles left";
// empty without a run.
std::string savedRunLabel(const std::optional<RunSnapshot>& run);

}  // namespace tessmoor::app
