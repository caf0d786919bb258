#include "offline_worker.hpp"

namespace tessmoor::app {

namespace {

// Names that begin with "localhost" or "127.", the IPv6 loopback address,
// and the names under "localhost", which resolve to loopback too.
bool isLoopbackHost(std::string_view hostName) {
    return hostName.starts_with("localhost") || hostName.starts_with("127.") || hostName == "[::1]" ||
           hostName.ends_with(".localhost");
}

}  // namespace

bool registersOfflineWorker(std::string_view protocol, std::string_view hostName) {
    return protocol == "https:" && !isLoopbackHost(hostName);
}

}  // namespace tessmoor::app
