/*
 * Keeps items in an ordered map, with separate switches that make reads or writes fail. A failed
 * get looks the same as a missing key, and failed keys the same as an empty store; failed writes
 * return false and leave items unchanged.
 */
#include "fake/fake_store.hpp"

namespace tessmoor::platform::fake {

std::optional<std::string> FakeStore::get(std::string_view key) {
    if (failReads) return std::nullopt;
    const auto found = items.find(key);
    if (found == items.end()) return std::nullopt;
    return found->second;
}

bool FakeStore::set(std::string_view key, std::string_view value) {
    if (failWrites) return false;
    items.insert_or_assign(std::string(key), std::string(value));
    return true;
}

bool FakeStore::remove(std::string_view key) {
    if (failWrites) return false;
    const auto found = items.find(key);
    if (found != items.end()) items.erase(found);
    // Removing an absent key still counts as success.
    return true;
}

std::vector<std::string> FakeStore::keys() {
    std::vector<std::string> out;
    if (failReads) return out;
    for (const auto& [key, value] : items) out.push_back(key);
    return out;
}

}  // namespace tessmoor::platform::fake
