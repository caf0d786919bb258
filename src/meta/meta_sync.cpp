/*
 * Sends the meta record to the game service and merges the answer back. sync() copies the store's
 * state into a request, and the reply callback hands that request's delta and number to the store,
 * then notes a signature that dirty() compares with the current one.
 */
#include "meta/meta_sync.hpp"

#include "meta/sync_messages.hpp"

namespace tessmoor::meta {

namespace {

constexpr std::string_view SYNC_PATH = "/api/sync";
constexpr int NOT_FOUND = 404;

}  // namespace

void MetaSync::sync(const Options& options, const std::function<bool(std::string_view)>& inCatalogue,
                    std::function<void(SyncOutcome)> done) {
    if (syncing_ || (!options.join && !keys_.keyOn())) return done(SyncOutcome::Offline);
    const MetaState& s = store_.state();
    const bool joining = options.join.has_value();
    // A join or a first synchronisation sends the whole balance, later ones only the pending
    // change. A join numbers its request 1; otherwise the number is the stored one plus one, and
    // it repeats until an answer is adopted.
    SyncRequest request{
        game_,   joining || !s.synced ? s.gems : s.pend,      (joining ? 0 : s.seq) + 1, s.inv, s.seasons, s.daily,
        joining, joining ? *options.join : keys_.playerKey(), keys_.deviceId()};
    if (request.player.empty()) return done(SyncOutcome::Offline);
    syncing_ = true;
    http_.post(SYNC_PATH, {"application/json", syncRequestText(request), options.keepAlive},
               [this, request, inCatalogue, done = std::move(done)](std::optional<platform::HttpReply> reply) {
                   // Cleared before `done` runs, so that `done` may start another synchronisation.
                   syncing_ = false;
                   if (reply && reply->status == NOT_FOUND) return done(SyncOutcome::Unknown);
                   const std::optional<SyncReply> read =
                       reply && reply->ok() ? readSyncReply(reply->body) : std::nullopt;
                   if (!read) return done(SyncOutcome::Offline);
                   // A joined key is adopted only after a readable answer, so a failed join keeps
                   // the old key.
                   if (request.join) keys_.adoptKey(request.player);
                   store_.adoptSync(*read, request.delta, request.seq, inCatalogue);
                   lastSig_ = sig();
                   done(SyncOutcome::Ok);
               });
}

std::string MetaSync::sig() const {
    const MetaState& s = store_.state();
    return std::to_string(s.pend) + "|" + std::to_string(s.inv.size()) + "|" +
           stored_json::dump(seasonsJson(s.seasons)) + "|" + s.daily.last;
}

// lastSig_ starts empty and a signature contains bars, so each run starts out dirty.
bool MetaSync::dirty() const { return !store_.state().synced || sig() != lastSig_; }

}  // namespace tessmoor::meta
