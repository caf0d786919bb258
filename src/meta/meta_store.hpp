#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "meta/meta_state.hpp"
#include "meta/reward.hpp"
#include "meta/season_calendar.hpp"
#include "meta/season_track.hpp"
#include "store.hpp"

namespace tessmoor::meta {

struct SyncReply;

// A reward of the track: the tier's index and which of its two columns.
struct ClaimRef {
    int i = 0;
    bool premium = false;

    bool operator==(const ClaimRef&) const = default;
};

// The meta layer's record for one game, changed only through these
// operations, each of which saves it at once. Failed writes are ignored:
// the record in memory stays the truth for the run.
class MetaStore {
public:
    // `addCoins` receives coin rewards; without it they change nothing.
    MetaStore(platform::Store& store, std::string_view game, std::function<void(long long)> addCoins = {});

    const MetaState& state() const { return state_; }

    void save();
    bool owns(std::string_view id) const;
    void give(const Reward& reward);
    // Gives every look not owned yet, saving once.
    void giveLooks(const std::vector<std::string>& ids);
    bool spend(long long gems);
    // Puts an item in the slot, or empties the slot with none.
    void equip(std::string_view slot, const std::optional<std::string>& id);
    // "auto", "off" or an effect's id.
    void chooseFx(std::string choice);

    // The season's progress, created empty when missing (saved with the
    // next change).
    const SeasonProgress& season(const std::string& key);
    long long addPoints(const std::string& key, double points);
    std::vector<ClaimRef> claimable(const std::string& key, const std::vector<TrackTier>& track);
    std::optional<Reward> claim(const std::string& key, const std::vector<TrackTier>& track, int index, bool premium);

    // Merges the game service's answer to a synchronisation that sent
    // `delta` with sequence number `seq`: gems earned or spent meanwhile stay
    // pending, looks of the catalogue and claimed rewards only grow, and the
    // later daily record wins.
    void adoptSync(const SyncReply& reply, long long delta, long long seq,
                   const std::function<bool(std::string_view)>& inCatalogue);

    bool dailyReady(Moment now) const;
    std::optional<Reward> claimDaily(Moment now);

private:
    platform::Store& store_;
    std::string key_;
    std::function<void(long long)> addCoins_;
    MetaState state_;

    SeasonProgress& progress(const std::string& key);
};

}  // namespace tessmoor::meta
