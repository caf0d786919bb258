#pragma once

#include <cstdint>
#include <string_view>

#include "common/stored_json.hpp"
#include "update/update_check.hpp"

namespace tessmoor::update {

// What `checkUpdate` hands the page for an offered update: `rid` (the
// offer's handle in the shell), `currentVersion`, `version`, `date` and
// `body` (the notes; each null when the manifest has none) and `rawJson`.
stored_json::Json updateInfoJson(std::uint32_t rid, std::string_view currentVersion, const OfferedUpdate& update);

}  // namespace tessmoor::update
