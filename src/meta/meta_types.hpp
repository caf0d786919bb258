#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the meta layer and its host game share: colours, looks, slots and the
// host's record. Header-only, so the board view can read a look without
// the rest of the layer.
namespace tessmoor::meta {

// The five colours of a season or a look.
struct Palette {
    std::string base;
    std::string deep;
    std::string light;
    std::string accent;
    std::string glow;
};

// A cosmetic look the player can equip in a slot: a host slot's look, or a
// falling effect (slot "fx").
struct LookItem {
    std::string id;
    Palette palette;
    std::string slot = {};
    std::string name = {};
    std::string motif = {};
    std::string style = {};  // "season", "night", "deluxe", "shop" or "supporter"
    std::optional<std::string> season = {};
    std::optional<long long> gems = {};  // price in the shop, when sold for gems
    std::optional<std::string> note = {};
};

// One kind of look the game can wear: id, heading name and singular name.
struct SlotSpec {
    std::string id;
    std::string name;
    std::string one;
};

// What a game tells the meta layer about itself.
struct HostSpec {
    std::string game;
    std::string title;
    std::string version;
    std::vector<SlotSpec> slots;
    // A look equipped in a slot, or taken off (nullptr).
    std::function<void(const std::string& slot, const LookItem* item)> apply;
    // The meta layer's panel closed.
    std::function<void()> onClose;
};

}  // namespace tessmoor::meta
