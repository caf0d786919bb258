#pragma once

#include <map>
#include <optional>
#include <string>

#include "service/sync_records.hpp"

// How one synchronisation changes a player's account. Pure: no storage, no
// clock, no transport.
namespace tessmoor::service {

// The last synchronisation a device applied for one game: its seq, the delta
// it carried, and whether it was a join (which starts the device's count
// afresh). A record stored before deltas were kept knows only the seq.
struct AppliedSync {
    long long seq = 0;
    std::optional<long long> delta;
    bool join = false;

    bool operator==(const AppliedSync&) const = default;
};

struct AccountRecord {
    // The balance, kept from 0 to MAX_COUNT. A device checks spending only
    // against its own view of the balance, so two devices may spend the same
    // gems while apart and send deltas that add up to more than the account
    // holds. The account then stays at 0 rather than keeping a debt the
    // player cannot see (the page shows max(0, balance + pending) anyway)
    // and that would silently eat the next gems earned.
    long long gems = 0;
    SharedProgress progress;
    // The last synchronisation applied per device and game: each game on a
    // device keeps its own count, while the device id is shared by them.
    std::map<std::string, std::map<std::string, AppliedSync>> applied;

    bool operator==(const AccountRecord&) const = default;
};

enum class SyncVerdict {
    UnknownKey,  // a join of a key without an account: nothing changed
    Stale,       // this device and game already sent a later seq: only the progress merged
    Applied,     // the account (created if it was missing) took the request
};

// Applies a request to the account stored under its key (none when there is
// none). A device's own first synchronisation creates the account; a join
// needs an existing one.
//
// The balance takes each gem of a device once. A device retries a failed
// synchronisation with the same seq and a delta that may have grown with
// gems earned meanwhile, so a request with the device's last seq adds only
// what its delta holds beyond the one applied with that seq (a pure retry
// adds nothing); a later seq adds its whole delta; an earlier one is stale
// and adds nothing. A join starts the device's count afresh: it adds its
// whole delta whatever seq came before, unless it repeats the join just
// applied, which then counts as a retry.
//
// Looks, season progress and the daily record merge on every request, since
// merging them again changes nothing: looks are a union (stored order, new
// ones appended in the request's order); each season keeps the larger points
// and the union of claimed tiers; the daily record with the later `last`
// wins. The account never holds more than MAX_ITEMS looks or MAX_SEASONS
// seasons: the overflow is dropped.
SyncVerdict applySync(std::optional<AccountRecord>& account, const SyncRequest& request);

// What the service answers about an account.
SyncReply replyOf(const AccountRecord& account);

}  // namespace tessmoor::service
