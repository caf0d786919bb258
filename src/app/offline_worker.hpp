#pragma once

#include <string_view>

namespace tessmoor::app {

// The offline worker's script, beside the page.
inline constexpr std::string_view OFFLINE_WORKER = "./sw.js";

// Whether the page registers its offline worker: only when it comes over
// HTTPS from a host that is not a loopback host. `protocol` is the page
// address's scheme with its colon ("https:"), `hostName` its host as the
// browser writes it ("127.0.0.1", "[::1]").
bool registersOfflineWorker(std::string_view protocol, std::string_view hostName);

}  // namespace tessmoor::app
