#include "meta_layer.hpp"

#include "common/local_day.hpp"

#include "meta/effect_choice.hpp"
#include "meta/looks_catalogue.hpp"
#include "meta/looks_equipping.hpp"
#include "meta/season_refresh.hpp"

namespace tessmoor::meta {

namespace {

constexpr Moment NOON_MS = 12 * 3600000;

// Noon of the debug view's day, or of today.
Moment startMoment(const SeasonsFile& file, const MetaPorts& ports) {
    const std::string today = ports.clock.localDate();
    const auto date = local_day::readDay(today);
    std::optional<std::string> day;
    if (date && isDebug(ports.page.queryText(), ports.store))
        day = debugDay(file, ports.page.queryText(), static_cast<int>(date->year()));
    const std::optional<Moment> midnight = parseDay(day ? *day : today);
    return midnight ? *midnight + NOON_MS : 0;
}

}  // namespace

struct MetaLayer::Started {
    HostSpec host;
    MetaStore store;
    SeasonsFile file;
    std::optional<ActiveSeason> active = {};
    std::vector<LookItem> catalogue = {};
    std::unique_ptr<EffectsOverlay> overlay = {};
};

MetaLayer::MetaLayer() = default;
MetaLayer::~MetaLayer() = default;

void MetaLayer::init(HostSpec host, MetaPorts ports) {
    const std::string game = host.game;
    started_.reset(new Started{std::move(host), MetaStore(ports.store, game), cachedOrBuiltin(ports.store)});
    Started& s = *started_;
    s.active = resolveSeason(s.file, startMoment(s.file, ports));
    s.catalogue = buildCatalogue(s.host.slots, s.file.seasons);
    giveSupporterItems(s.store, s.host.slots);
    if (s.host.apply) applyEquippedLooks(s.store, s.catalogue, s.host.apply);
    if (ports.overlayPage != nullptr)
        s.overlay = std::make_unique<EffectsOverlay>(
            OverlayPorts{ports.page, *ports.overlayPage, ports.clock, std::move(ports.random)});
    applyFx(s.overlay.get(), s.store, {s.catalogue, s.file, s.active});
}

}  // namespace tessmoor::meta
