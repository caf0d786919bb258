#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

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

// The maker's shared layer of seasons, rewards and looks, as the game calls
// it. Until it has a store of its own it shows nothing and records nothing.
class MetaLayer {
public:
    void init(HostSpec host) { host_ = std::move(host); }
    // Markup of the layer's bar for the main menu; empty for none.
    std::string menuHtml() const { return {}; }
    // Season points earned by a cleared board.
    void points(int) {}
    // Opens the daily-gift panel when a gift waits.
    void autoDaily() {}
    // The once-a-day start-up ping.
    void sayHello(const std::string&) {}

private:
    HostSpec host_;
};

}  // namespace tessmoor::meta
