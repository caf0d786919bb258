#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "http.hpp"
#include "meta/meta_store.hpp"
#include "meta/player_key.hpp"

namespace tessmoor::meta {

enum class SyncOutcome { Ok, Offline, Unknown };

// Synchronises the meta record with the game service under the player key:
// one request at a time, the answer merged into the record.
class MetaSync {
public:
    MetaSync(MetaStore& store, PlayerKeys& keys, platform::Http& http, std::string game)
        : store_(store), keys_(keys), http_(http), game_(std::move(game)) {}

    struct Options {
        std::optional<std::string> join = {};  // a key to join from this device
        bool keepAlive = false;
    };
    // `done` runs once with the outcome; "offline" at once when the key is
    // off (and no key is joined) or another synchronisation is in flight.
    void sync(const Options& options, const std::function<bool(std::string_view)>& inCatalogue,
              std::function<void(SyncOutcome)> done);

    // "{pend}|{looks owned}|{seasons as JSON}|{last daily claim}".
    std::string sig() const;
    // Never synchronised, or changed since the last synchronisation of the run.
    bool dirty() const;
    bool syncing() const { return syncing_; }

private:
    MetaStore& store_;
    PlayerKeys& keys_;
    platform::Http& http_;
    std::string game_;
    bool syncing_ = false;
    std::string lastSig_;
};

}  // namespace tessmoor::meta
