#pragma once

#include <map>
#include <optional>
#include <string>

#include "service/sync_records.hpp"

// How one synchronisation changes a player's account. Pure: no storage, no
// clock, no transport.
namespace tessmoor::service {

struct AccountRecord {
    // The balance, kept from 0 to MAX_COUNT. A device checks spending only
    // against its own view of the balance, so two devices may spend the same
    // gems while apart and send deltas that add up to more than the account
    // holds. The account then stays at 0 rather than keeping a debt the
    // player cannot see (the page shows max(0, balance + pending) anyway)
    // and that would silently eat the next gems earned.
    long long gems = 0;
    SharedProgress progress;
    // The last sequence number applied per device and game: each game on a
    // device keeps its own count, while the device id is shared by them.
    std::map<std::string, std::map<std::string, long long>> appliedSeq;

    bool operator==(const AccountRecord&) const = default;
};

enum class SyncVerdict {
    UnknownKey,      // a join of a key without an account: nothing changed
    AlreadyApplied,  // this device and game already sent this seq or a later one: nothing changed
    Applied,         // the account (created if it was missing) took the request
};

// Applies a request to the account stored under its key (none when there is
// none). A device's own first synchronisation creates the account; a join
// needs an existing one. The balance takes `delta` once per device, game and
// seq; looks are a union (stored order, new ones appended in the request's
// order); each season keeps the larger points and the union of claimed
// tiers; the daily record with the later `last` wins. The account never holds
// more than MAX_ITEMS looks or MAX_SEASONS seasons: the overflow is dropped.
SyncVerdict applySync(std::optional<AccountRecord>& account, const SyncRequest& request);

// What the service answers about an account.
SyncReply replyOf(const AccountRecord& account);

}  // namespace tessmoor::service
