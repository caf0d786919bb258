/*
 * Keeps one game's gems, looks, season progress and daily gifts in memory and writes the whole
 * record back as text when it changes. Season and daily claims both end in give(), which does the
 * saving, so a claim has to be marked in the record before that call. Gem changes go to the
 * balance and to `pend`, the part the game service has not heard of yet; adoptSync() later takes
 * off what was sent and rebuilds the balance from the service's figure.
 */
#include "meta/meta_store.hpp"

#include <algorithm>
#include <cmath>

#include "meta/daily_gift.hpp"
#include "meta/sync_messages.hpp"

namespace tessmoor::meta {

namespace {

bool holds(const std::vector<int>& indices, int index) {
    return std::find(indices.begin(), indices.end(), index) != indices.end();
}

// Appends the indices of `from` that `to` lacks, in their order.
void appendMissing(std::vector<int>& to, const std::vector<int>& from) {
    for (const int index : from)
        if (!holds(to, index)) to.push_back(index);
}

// A key with nothing stored yields a default record, so a first run needs no case of its own.
MetaState loaded(platform::Store& store, const std::string& key) {
    const std::optional<std::string> text = store.get(key);
    return text ? readMetaState(*text) : MetaState{};
}

}  // namespace

// state_ is loaded through key_, so key_ must stay declared before it in the class: members are
// initialised in declaration order.
MetaStore::MetaStore(platform::Store& store, std::string_view game, std::function<void(long long)> addCoins)
    : store_(store), key_("pelmora.pm." + std::string(game)), addCoins_(std::move(addCoins)),
      state_(loaded(store, key_)) {}

void MetaStore::save() { store_.set(key_, metaStateText(state_)); }

bool MetaStore::owns(std::string_view id) const {
    return std::find(state_.inv.begin(), state_.inv.end(), id) != state_.inv.end();
}

// Gems raise `pend` too, so that the next synchronisation reports them. Coins go out through the
// callback and are not part of this record. An item already owned is not added again.
void MetaStore::give(const Reward& reward) {
    switch (reward.kind) {
        case Reward::Kind::Gems:
            state_.gems += reward.amount;
            state_.pend += reward.amount;
            break;
        case Reward::Kind::Coins:
            if (addCoins_) addCoins_(reward.amount);
            break;
        case Reward::Kind::Item:
            if (!owns(reward.item)) state_.inv.push_back(reward.item);
            break;
    }
    save();
}

void MetaStore::giveLooks(const std::vector<std::string>& ids) {
    // The size before the loop shows whether anything was added, which saves a write when every
    // look is owned already. An id listed twice is added once, since owns() finds the first copy.
    const std::size_t owned = state_.inv.size();
    for (const std::string& id : ids)
        if (!owns(id)) state_.inv.push_back(id);
    if (state_.inv.size() != owned) save();
}

// `pend` falls with the balance and may go negative: 100 gems with none pending, less 30, leaves
// 70 and -30. A balance too small changes and saves nothing.
bool MetaStore::spend(long long gems) {
    if (state_.gems < gems) return false;
    state_.gems -= gems;
    state_.pend -= gems;
    save();
    return true;
}

void MetaStore::equip(std::string_view slot, const std::optional<std::string>& id) {
    auto& eq = state_.eq;
    const auto entry = std::find_if(eq.begin(), eq.end(), [slot](const auto& pair) { return pair.first == slot; });
    // With no entry for the slot the erased range is empty, so clearing an empty slot does
    // nothing.
    if (!id)
        eq.erase(entry, entry == eq.end() ? eq.end() : entry + 1);
    else if (entry != eq.end())
        entry->second = *id;
    else
        eq.emplace_back(slot, *id);
    save();
}

void MetaStore::chooseFx(std::string choice) {
    state_.fx = std::move(choice);
    save();
}

const SeasonProgress& MetaStore::season(const std::string& key) { return progress(key); }

// Indexing creates a missing season, which is why the callers that only read it cannot be const.
SeasonProgress& MetaStore::progress(const std::string& key) { return state_.seasons[key]; }

long long MetaStore::addPoints(const std::string& key, double points) {
    SeasonProgress& season = progress(key);
    // Rounds halves up and drops negative results: 2.5 adds 3, while -2.5 becomes -2 and adds 0.
    season.pts += std::max(0LL, static_cast<long long>(std::floor(points + 0.5)));
    save();
    return season.pts;
}

std::vector<ClaimRef> MetaStore::claimable(const std::string& key, const std::vector<TrackTier>& track) {
    const SeasonProgress& season = progress(key);
    std::vector<ClaimRef> refs;
    for (int i = 0; i < static_cast<int>(track.size()); ++i) {
        // Skips the tier instead of stopping, so the track need not be sorted by points.
        if (track[i].pts > season.pts) continue;
        if (!holds(season.free, i)) refs.push_back({i, false});
        if (track[i].premium && !holds(season.prem, i)) refs.push_back({i, true});
    }
    return refs;
}

std::optional<Reward> MetaStore::claim(const std::string& key, const std::vector<TrackTier>& track, int index,
                                       bool premium) {
    if (index < 0 || index >= static_cast<int>(track.size())) return std::nullopt;
    const TrackTier& tier = track[index];
    SeasonProgress& season = progress(key);
    if (season.pts < tier.pts) return std::nullopt;
    std::vector<int>& claimed = premium ? season.prem : season.free;
    const std::optional<Reward> reward = premium ? tier.premium : tier.free;
    if (!reward || holds(claimed, index)) return std::nullopt;
    // Marked before give(), whose save then writes the claim and the reward together.
    claimed.push_back(index);
    give(*reward);
    return reward;
}

bool MetaStore::dailyReady(Moment now) const { return state_.daily.last != dayKey(now); }

std::optional<Reward> MetaStore::claimDaily(Moment now) {
    if (!dailyReady(now)) return std::nullopt;
    DailyCycle& daily = state_.daily;
    // The modulo brings a stored step past the end of the list back into range. The gift is copied
    // before the step moves on.
    const Reward gift = DAILY_GIFTS[daily.step % DAILY_GIFTS.size()];
    daily.last = dayKey(now);
    daily.step = (daily.step + 1) % static_cast<int>(DAILY_GIFTS.size());
    daily.total += 1;
    give(gift);
    return gift;
}

void MetaStore::adoptSync(const SyncReply& reply, long long delta, long long seq,
                          const std::function<bool(std::string_view)>& inCatalogue) {
    // Only what was sent is settled. If 30 was sent and 5 more earned meanwhile, `pend` goes from
    // 35 to 5, and a reply of 130 gems gives a balance of 135.
    state_.pend -= delta;
    state_.gems = std::max(0LL, reply.gems + state_.pend);
    state_.synced = true;
    state_.seq = seq;
    for (const std::string& id : reply.inv)
        if (!owns(id) && inCatalogue(id)) state_.inv.push_back(id);
    for (const auto& [key, theirs] : reply.seasons) {
        SeasonProgress& ours = progress(key);
        // The larger count wins, so a reply based on older points cannot undo those earned while
        // it was under way.
        ours.pts = std::max(ours.pts, theirs.pts);
        appendMissing(ours.free, theirs.free);
        appendMissing(ours.prem, theirs.prem);
    }
    // The days are compared as text, and the later record replaces ours whole, its step and total
    // included.
    if (!reply.daily.last.empty() && reply.daily.last > state_.daily.last) state_.daily = reply.daily;
    save();
}

}  // namespace tessmoor::meta
