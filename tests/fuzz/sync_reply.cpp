// The game service's answer to a synchronisation: read, then merged into a
// record, which may only grow in looks, claims and points.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fake/fake_store.hpp"
#include "meta/meta_store.hpp"
#include "meta/sync_messages.hpp"
#include "property.hpp"

using namespace tessmoor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<meta::SyncReply> reply = meta::readSyncReply(text);
    if (!reply) return 0;
    platform::fake::FakeStore backing;
    meta::MetaStore store(backing, "tessmoor");
    // The record owns a look and 30 points before the merge, so a reply that dropped or lowered
    // either would show.
    store.give(meta::Reward::look("aurora-tiles"));
    store.addPoints("winter-2026", 30);
    // Accepts ids shorter than 40 characters, so a reply can name both accepted and refused ones.
    store.adoptSync(*reply, 0, 1, [](std::string_view id) { return id.size() < 40; });
    const meta::MetaState& state = store.state();
    fuzzing::require(state.gems >= 0, "the balance never goes below zero");
    // Expects the look given first to keep its first place, not merely to be present.
    fuzzing::require(state.inv.front() == "aurora-tiles", "owned looks stay");
    fuzzing::require(state.seasons.at("winter-2026").pts >= 30, "season points only grow");
    // Read from the backing store's text, so a merge that changed only the state in memory fails.
    fuzzing::require(meta::readMetaState(backing.items.at("pelmora.pm.tessmoor")).gems == state.gems,
                     "the merged record is saved");
    return 0;
}
