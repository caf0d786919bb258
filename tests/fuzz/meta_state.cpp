// The meta layer's record ("pelmora.pm.{game}"): merged over the defaults,
// changed by the store's operations, written back and read again as the
// next session would.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fake/fake_store.hpp"
#include "meta/meta_store.hpp"
#include "property.hpp"

using namespace tessmoor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const meta::MetaState state = meta::readMetaState(text);
    const std::string written = meta::metaStateText(state);
    fuzzing::require(meta::metaStateText(meta::readMetaState(written)) == written,
                     "a record read back is written unchanged");

    platform::fake::FakeStore backing;
    backing.items.emplace("pelmora.pm.tessmoor", text);
    meta::MetaStore store(backing, "tessmoor");
    const std::optional<meta::Reward> gift = store.claimDaily(1796126400000);
    fuzzing::require(!gift || store.state().daily.step >= 0, "the gift cycle stays in range");
    store.addPoints("winter-2026", 45);
    store.spend(10);
    fuzzing::require(meta::readMetaState(backing.items.at("pelmora.pm.tessmoor")).gems == store.state().gems,
                     "the saved record holds the balance");
    return 0;
}
