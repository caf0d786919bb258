#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "clock.hpp"
#include "http.hpp"
#include "meta_page.hpp"
#include "outside.hpp"
#include "overlay_page.hpp"
#include "page.hpp"
#include "store.hpp"

#include "meta/meta_types.hpp"

namespace tessmoor::meta {

class MetaLayer;
class MetaController;
struct ActiveSeason;
struct MetaState;
struct SeasonsFile;
struct TrackTier;

// Addresses the layer reaches out to, set when the program is built.
struct MetaSettings {
    std::string serviceBase;   // the game service; "" for the page's own origin
    std::string makerSite;     // the maker's site, without a trailing slash
    std::string shareAddress;  // the messaging service; the message goes in its `text` parameter
    std::string platform;      // where the page runs: "linux", "windows", "web", ...
};

// What the update check gets from the layer: who asks, the notice and
// toasts it may show, and where its outcome word goes.
struct UpdateCheck {
    std::string game;
    std::string title;
    std::string version;
    std::function<void(std::string_view text)> notice;
    std::function<void()> clearNotice;
    std::function<void(std::string_view text)> toast;
    std::function<void(std::string outcome)> done;
};

// What the layer reaches beyond the game's own ports.
struct LayerPorts {
    platform::MetaPage& metaPage;
    platform::OverlayPage& overlayPage;
    platform::Http& http;
    platform::Outside& outside;
    // Bytes from a cryptographic random source, for keys and device ids.
    std::function<std::vector<std::uint8_t>(std::size_t count)> secureBytes;
    MetaSettings settings;
    // Publishes the layer for debugging (the page's __pm); none to leave it out.
    std::function<void(MetaLayer&)> publishDebug = {};
    // The program's update check, started a moment after the layer outside
    // debug mode; none where the program does not update itself.
    std::function<void(UpdateCheck)> checkUpdate = {};
};

struct MetaPorts {
    platform::Page& page;
    platform::Clock& clock;
    platform::Store& store;
    std::function<double()> random;  // unseeded, in [0, 1)
    LayerPorts& layer;
};

// The layer's state as the debug view shows it.
struct MetaDebugView {
    const MetaState& store;
    const std::optional<ActiveSeason>& season;
    const std::vector<TrackTier>& track;
    const std::vector<LookItem>& items;
    const SeasonsFile& file;
    std::string platform;
    std::string updateStatus;
    std::string dayKey;
};

// The maker's shared layer of seasons, rewards and looks, as the game calls
// it. Before `init` it shows and records nothing.
class MetaLayer {
public:
    MetaLayer();
    ~MetaLayer();
    MetaLayer(const MetaLayer&) = delete;
    MetaLayer& operator=(const MetaLayer&) = delete;

    void init(HostSpec host, MetaPorts ports);
    // Markup of the layer's bar for the main menu; empty before `init`.
    std::string menuHtml() const;
    // Season points earned by a cleared board.
    void points(double count);
    // Opens the daily-gift panel when a gift waits.
    void autoDaily();
    // Rewards waiting to be claimed, the daily gift included.
    int readyCount() const;
    // The look the slot shows, or null.
    const LookItem* equipped(std::string_view slot) const;
    // Tells the game service, once a UTC day, that the game started.
    void sayHello(const std::string& game);

    // For the debug view; only after `init`.
    MetaDebugView debugView() const;
    void setNow(const std::string& day);
    bool started() const { return controller_ != nullptr; }

private:
    std::unique_ptr<MetaController> controller_;
};

}  // namespace tessmoor::meta
