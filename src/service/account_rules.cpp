#include "service/account_rules.hpp"

#include <algorithm>

namespace tessmoor::service {

namespace {

// Appends each value of `from` that `into` lacks, in `from`'s order, while
// `into` holds fewer than `cap`.
template <typename Value>
void appendMissing(std::vector<Value>& into, const std::vector<Value>& from, std::size_t cap) {
    for (const Value& value : from)
        if (into.size() < cap && std::find(into.begin(), into.end(), value) == into.end()) into.push_back(value);
}

void mergeSeason(SeasonProgress& into, const SeasonProgress& from) {
    into.pts = std::max(into.pts, from.pts);
    appendMissing(into.free, from.free, TIER_COUNT);
    appendMissing(into.prem, from.prem, TIER_COUNT);
}

void mergeSeasons(std::map<std::string, SeasonProgress>& into, const std::map<std::string, SeasonProgress>& from) {
    for (const auto& [key, season] : from) {
        const auto found = into.find(key);
        if (found != into.end())
            mergeSeason(found->second, season);
        else if (into.size() < MAX_SEASONS)
            mergeSeason(into[key], season);
    }
}

void mergeProgress(SharedProgress& into, const SharedProgress& from) {
    appendMissing(into.inv, from.inv, MAX_ITEMS);
    mergeSeasons(into.seasons, from.seasons);
    if (from.daily.last > into.daily.last) into.daily = from.daily;
}

long long addGems(long long balance, long long delta) { return std::clamp(balance + delta, 0LL, MAX_COUNT); }

// Whether a request begins a new step of the device's count rather than
// repeating the last one applied.
bool startsAfresh(const AppliedSync& last, const SyncRequest& request) {
    if (request.join) return !(last.join && last.seq == request.seq);
    return request.seq > last.seq;
}

}  // namespace

SyncVerdict applySync(std::optional<AccountRecord>& account, const SyncRequest& request) {
    if (!account) {
        if (request.join) return SyncVerdict::UnknownKey;
        account.emplace();
    }
    mergeProgress(account->progress, request.progress);
    AppliedSync& last = account->applied[request.device][request.game];
    const bool fresh = startsAfresh(last, request);
    if (!fresh && request.seq != last.seq) return SyncVerdict::Stale;
    // A retry adds what its delta holds beyond the last one; a record kept
    // before deltas were stored knows no such part, and a retry adds nothing.
    account->gems = addGems(account->gems, fresh ? request.delta : request.delta - last.delta.value_or(request.delta));
    last = {request.seq, request.delta, fresh ? request.join : last.join};
    return SyncVerdict::Applied;
}

SyncReply replyOf(const AccountRecord& account) { return SyncReply{account.gems, account.progress}; }

}  // namespace tessmoor::service
