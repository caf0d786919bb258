// The game service's synchronisation body: a request read is written and
// read back unchanged; and the whole route on a memory store, where exactly
// the unreadable bodies are refused and a second delivery of a request
// changes nothing. The hello reader takes the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "property.hpp"
#include "service/game_service.hpp"
#include "service/hello_protocol.hpp"
#include "service/key_hash.hpp"
#include "service/memory_account_store.hpp"
#include "service/sync_protocol.hpp"

using namespace tessmoor;
using namespace tessmoor::service;

namespace {

void checkReader(const std::optional<SyncRequest>& request) {
    if (!request) return;
    fuzzing::require(readSyncRequest(syncRequestText(*request)) == request, "a request read back is unchanged");
}

void checkRoute(const std::string& body, const std::optional<SyncRequest>& request) {
    MemoryAccountStore store;
    GameService service(store, {}, [] { return std::string("2026-03-14"); });
    const ServiceReply first = service.handle({"POST", "/api/sync", body});
    fuzzing::require((first.status == 400) == !request, "exactly the unreadable bodies are refused");
    fuzzing::require(first.status == 200 || first.status == 400 || first.status == 404, "a known status");
    if (first.status != 200) return;
    const std::optional<AccountRecord> account = store.find(keyHash(request->player));
    fuzzing::require(account && account->gems >= 0, "the answered account is stored with a balance of 0 or more");
    fuzzing::require(first.body == syncReplyText(replyOf(*account)), "the reply shows the stored account");
    const ServiceReply again = service.handle({"POST", "/api/sync", body});
    fuzzing::require(again.body == first.body && store.find(keyHash(request->player)) == account,
                     "a second delivery changes nothing");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    const std::optional<SyncRequest> request = readSyncRequest(body);
    checkReader(request);
    checkRoute(body, request);
    if (const std::optional<HelloPing> ping = readHelloPing(body))
        fuzzing::require(readHelloPing(helloPingText(*ping)) == ping, "a ping read back is unchanged");
    return 0;
}
