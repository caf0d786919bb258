#pragma once

#include <compare>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "service/account_rules.hpp"
#include "service/store_figures.hpp"

// Where the game service keeps accounts and the daily hello counts. Accounts
// are found by the hash of their key (key_hash.hpp), never by the key. Every
// operation may be called from several threads at once.
namespace tessmoor::service {

// One counter of daily hellos; nothing else of a hello is kept.
struct HelloKey {
    std::string day;  // UTC "YYYY-MM-DD"
    std::string game;
    std::string platform;
    bool first = false;

    auto operator<=>(const HelloKey&) const = default;
};

struct HelloCount {
    HelloKey key;
    long long count = 0;

    bool operator==(const HelloCount&) const = default;
};

class AccountStore {
public:
    // Changes the account it is given (none when the key has none) and says
    // whether the result is to be stored.
    using Change = std::function<bool(std::optional<AccountRecord>& account)>;

    virtual ~AccountStore() = default;

    // The account stored under a key hash; none when there is none or the
    // storage cannot be read.
    virtual std::optional<AccountRecord> find(const std::string& keyHash) = 0;

    // Reads the account under a key hash, lets `change` modify it and, when
    // `change` returns true and leaves an account, stores that account: one
    // transaction, which no other change of the same store interleaves. True
    // once the outcome is durable (also when nothing was to be stored); false
    // when the storage failed, and then nothing changed.
    virtual bool update(const std::string& keyHash, const Change& change) = 0;

    // Adds one to a hello counter; false when the storage failed.
    virtual bool countHello(const HelloKey& key) = 0;

    // Every hello counter, ordered by key.
    virtual std::vector<HelloCount> helloCounts() = 0;

    // Whether the storage answers a query right now (the health check).
    virtual bool answers() = 0;

    // The store's figures for the metrics; none by default.
    virtual StoreFigures figures() const { return {}; }
};

}  // namespace tessmoor::service
