#pragma once

#include <map>
#include <mutex>

#include "service/account_store.hpp"

// Accounts and hello counts in memory, for tests and the fuzzer: the same
// behaviour as the database store, gone when the process ends.
namespace tessmoor::service {

class MemoryAccountStore final : public AccountStore {
public:
    std::optional<AccountRecord> find(const std::string& keyHash) override;
    bool update(const std::string& keyHash, const Change& change) override;
    bool countHello(const HelloKey& key) override;
    std::vector<HelloCount> helloCounts() override;
    bool answers() override { return true; }

private:
    std::mutex mutex_;
    std::map<std::string, AccountRecord> accounts_;
    std::map<HelloKey, long long> hellos_;
};

}  // namespace tessmoor::service
