/*
 * Keeps accounts and counters in two ordered maps behind one mutex, which each operation here
 * holds from start to end.
 */
#include "service/memory_account_store.hpp"

namespace tessmoor::service {

std::optional<AccountRecord> MemoryAccountStore::find(const std::string& keyHash) {
    const std::lock_guard lock(mutex_);
    const auto found = accounts_.find(keyHash);
    if (found == accounts_.end()) return std::nullopt;
    return found->second;
}

bool MemoryAccountStore::update(const std::string& keyHash, const Change& change) {
    // Held while `change` runs, so `change` must not call this store: the mutex is not recursive.
    const std::lock_guard lock(mutex_);
    const auto found = accounts_.find(keyHash);
    std::optional<AccountRecord> account;
    // The change works on a copy, so returning false leaves the stored account untouched.
    if (found != accounts_.end()) account = found->second;
    if (change(account) && account) accounts_[keyHash] = std::move(*account);
    return true;
}

bool MemoryAccountStore::countHello(const HelloKey& key) {
    const std::lock_guard lock(mutex_);
    // A new key starts at 0, so its first hello makes it 1.
    ++hellos_[key];
    return true;
}

std::vector<HelloCount> MemoryAccountStore::helloCounts() {
    const std::lock_guard lock(mutex_);
    std::vector<HelloCount> counts;
    for (const auto& [key, count] : hellos_) counts.push_back({key, count});
    return counts;
}

}  // namespace tessmoor::service
