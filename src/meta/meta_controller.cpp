/*
 * Runs the meta layer for one game: start-up puts a hidden root element in the page, works out the
 * season, and ties page events and timers to handlers. Season, looks and reward track are derived
 * from the calendar, the current day and the host's slots, so refreshSeason rebuilds them together
 * and must run before anything that reads them. Panels are markup built whole from a fresh view of
 * that state. The service's answers arrive later through callbacks, which adopt a new calendar or
 * a merged record.
 */
#include "meta/meta_controller.hpp"

#include <algorithm>

#include "common/local_day.hpp"

#include "meta/card_colours.hpp"
#include "meta/effect_choice.hpp"
#include "meta/looks_catalogue.hpp"
#include "meta/looks_equipping.hpp"
#include "meta/motifs.hpp"
#include "meta/number_format.hpp"
#include "meta/panel_markup.hpp"
#include "meta/results_extras.hpp"
#include "meta/season_refresh.hpp"
#include "meta/sync_messages.hpp"
#include "common/query_text.hpp"

namespace tessmoor::meta {

namespace {

constexpr Moment NOON_MS = 12 * 3600000;
constexpr std::string_view ROOT_ID = "pm";
constexpr double SYNC_DELAY_MS = 1200;
constexpr double UPDATE_DELAY_MS = 2500;
constexpr std::string_view HELLO_PATH = "/api/hello";

// Local noon of a "YYYY-MM-DD" day.
std::optional<Moment> noonOf(std::string_view day) {
    const std::optional<Moment> midnight = parseDay(day);
    if (!midnight) return std::nullopt;
    return *midnight + NOON_MS;
}

// The page variables of the style sheet and the palette colour each takes.
struct PageColour {
    std::string_view variable;
    std::string Palette::*colour;
};
constexpr PageColour PAGE_COLOURS[] = {
    {"--pm-base", &Palette::base},
    {"--pm-deep", &Palette::deep},
    {"--pm-light", &Palette::light},
    {"--pm-accent", &Palette::accent},
};

}  // namespace

// Members are initialised in the order the class declares them, not the order written here. Both
// arguments are moved from first, so every later initialiser must read host_ and ports_, and sync_
// comes after the store_ and keys_ it is given. start() runs in the body, when all of them exist.
MetaController::MetaController(HostSpec host, MetaPorts ports)
    : host_(std::move(host)), ports_(std::move(ports)), debug_(isDebug(ports_.page.queryText(), ports_.store)),
      store_(ports_.store, host_.game), file_(cachedOrBuiltin(ports_.store)),
      toasts_(ports_.page, ports_.layer.metaPage, ports_.clock), keys_(ports_.store, ports_.layer.secureBytes),
      sync_(store_, keys_, ports_.layer.http, host_.game) {
    start();
}

// The start-up, in order: the root, the calendar and the debug day, the
// season, the supporter looks, the equipped looks, the effects, the
// handlers, and the service's calendar.
void MetaController::start() {
    platform::MetaPage& page = ports_.layer.metaPage;
    page.appendToBody("<div id=\"pm\" class=\"pm-hidden\"></div>");
    if (debug_) {
        // The debug day is set before the season is worked out, because now() prefers it. A date
        // that cannot be read, or a query without a usable day, leaves the clock in charge.
        const auto date = local_day::readDay(ports_.clock.localDate());
        const auto day = date ? debugDay(file_, ports_.page.queryText(), static_cast<int>(date->year())) : std::nullopt;
        if (day) fixedNow_ = noonOf(*day);
    }
    refreshSeason();
    giveSupporterItems(store_, host_.slots);
    if (host_.apply) applyEquippedLooks(store_, items_, host_.apply);
    // Made only now, so refreshSeason above must not touch the effects; startBehindMenu is what
    // first starts them.
    fx_ = std::make_unique<EffectsOverlay>(
        OverlayPorts{ports_.page, ports_.layer.overlayPage, ports_.clock, ports_.random});
    // The handlers registered from here on hold a bare this, so the controller must stay alive and
    // at one address while the page or the clock can still call them.
    page.onAttributeClick("data-pm", [this](const platform::ActionClick& click) { onAction(click); });
    page.onElementsChanged([this] { paint(); });
    page.onBackdropClick(ROOT_ID, [this] { close(); });
    page.keepFieldKeys(ROOT_ID, [this] { useKey(); });
    page.keepTabKeys(ROOT_ID);
    if (keys_.keyOn()) ports_.clock.setTimeout(SYNC_DELAY_MS, [this] { synchronise({}); });
    ports_.page.onHidden([this] {
        // A hidden page may not come back, so pending changes go out now, with keepAlive set; an
        // unchanged record or a device without a key sends nothing.
        if (keys_.keyOn() && sync_.dirty()) synchronise({.keepAlive = true});
    });
    page.publishText("__pmVersion", host_.version);
    ports_.clock.setTimeout(0, [this] { startBehindMenu(); });
    if (!debug_ && ports_.layer.checkUpdate) ports_.clock.setTimeout(UPDATE_DELAY_MS, [this] { checkUpdate(); });
}

// What the first menu does not show waits until the menu is in the page:
// the falling effects start, and the calendar is asked of the service.
void MetaController::startBehindMenu() {
    // Effects start in debug mode too; only the request to the service is left out there, so a
    // debug session keeps the calendar it started with.
    reapplyFx();
    if (debug_) return;
    refreshFromService(ports_.layer.http, ports_.store, file_,
                       [this](SeasonsFile file) { adoptCalendar(std::move(file)); });
}

// The outcome word is kept for the debug view and published as __pmUpdate.
void MetaController::checkUpdate() {
    ports_.layer.checkUpdate({host_.game, host_.title, host_.version, [this](std::string_view text) { notice(text); },
                              [this] { toasts_.clearNotice(); }, [this](std::string_view text) { toast(text); },
                              [this](std::string outcome) {
                                  updateStatus_ = std::move(outcome);
                                  ports_.layer.metaPage.publishText("__pmUpdate", updateStatus_);
                              }});
}

// Every time within one local day gives the same moment, its noon, so results that depend on the
// day cannot shift between two calls on that day. A fixed debug day wins over the clock, and a
// local date that cannot be read gives 0.
Moment MetaController::now() const {
    if (fixedNow_) return *fixedNow_;
    return noonOf(ports_.clock.localDate()).value_or(0);
}

std::string MetaController::today() const { return dayKey(now()); }

// Replaces season_, items_ and track_ as a set after the calendar or the day changes. Pointers
// into the old items_ are invalid afterwards, so a look must be looked up again. The effects are
// not touched; callers that need them follow with reapplyFx.
void MetaController::refreshSeason() {
    season_ = resolveSeason(file_, now());
    items_ = buildCatalogue(host_.slots, file_.seasons);
    track_ = season_ ? buildTrack(*season_, host_.slots, std::nullopt) : std::vector<TrackTier>{};
    platform::MetaPage& page = ports_.layer.metaPage;
    page.setBodyAttribute("data-season", season_ ? season_->season.id : "");
    if (!season_) return;
    for (const PageColour& colour : PAGE_COLOURS)
        page.setPageVariable(colour.variable, season_->season.palette.*colour.colour);
    const CardColours card = cardColours(season_->season.palette);
    page.setPageVariable("--pm-card-from", card.from);
    page.setPageVariable("--pm-card-to", card.to);
}

void MetaController::adoptCalendar(SeasonsFile file) {
    file_ = std::move(file);
    refreshSeason();
    reapplyFx();
}

void MetaController::setNow(const std::string& day) {
    const std::optional<Moment> noon = noonOf(day);
    // A day that does not parse changes nothing. A good one, such as "2026-12-24", pins now() to
    // its noon until the next setNow.
    if (!noon) return;
    fixedNow_ = noon;
    refreshSeason();
    reapplyFx();
}

void MetaController::reapplyFx() { applyFx(fx_.get(), store_, {items_, file_, season_}); }

// Gathered anew for each piece of markup. The values are matched to PanelView by position, so a
// field moved there must move here too. Without a season the points are 0 and the claims empty,
// and the empty key is not looked up.
PanelView MetaController::view() {
    const std::string key = season_ ? season_->key : std::string();
    return {host_,
            store_.state(),
            season_,
            track_,
            items_,
            season_ ? store_.season(key).pts : 0,
            season_ ? store_.claimable(key, track_) : std::vector<ClaimRef>{},
            store_.dailyReady(now()),
            nextEvent(file_, now()),
            shopTab_,
            keys_.keyOn() ? std::optional<std::string>(keyDisplay(keys_.playerKey())) : std::nullopt};
}

std::string MetaController::menuHtml() { return menuBarHtml(view()); }

void MetaController::points(double count) {
    // Written as !(count > 0) so that NaN is refused along with zero and negative counts.
    if (!season_ || !(count > 0)) return;
    // Counting claimable tiers before and after shows whether these points reached a new one.
    // Going from 1 to 3 gives one toast and staying at 1 gives none, so a reward left unclaimed is
    // not announced again with every gain.
    const std::size_t before = store_.claimable(season_->key, track_).size();
    store_.addPoints(season_->key, count);
    if (store_.claimable(season_->key, track_).size() > before)
        toast(season_->season.name + " reward ready! Open the season to claim it.");
}

void MetaController::autoDaily() {
    if (debug_ || panelOpen_ || !store_.dailyReady(now())) return;
    open("daily");
}

int MetaController::readyCount() {
    const int claimable = season_ ? static_cast<int>(store_.claimable(season_->key, track_).size()) : 0;
    return claimable + (store_.dailyReady(now()) ? 1 : 0);
}

const LookItem* MetaController::equipped(std::string_view slot) const { return meta::equipped(store_, items_, slot); }

std::string MetaController::panelHtml(const std::string& panel) {
    if (panel == "daily") return dailyPanelHtml(view());
    if (panel == "shop") return shopPanelHtml(view());
    return seasonPanelHtml(view());
}

// A panel is a modal dialog; one opened over another replaces it and keeps
// the keyboard inside, as a panel rebuilt after an action does.
void MetaController::open(const std::string& panel) {
    tab_ = panel;
    ports_.page.setClassName(ROOT_ID, "pm-open");
    ports_.page.setMarkup(ROOT_ID, panelHtml(panel));
    // The dialog is already open, so only its focus is renewed; calling openDialog again would
    // leave two openings to one closeDialog.
    if (panelOpen_) return ports_.page.keepFocusInDialog(ROOT_ID);
    panelOpen_ = true;
    ports_.page.openDialog(ROOT_ID, [this] { close(); });
}

// The game rebuilds what lies behind before the keyboard goes back there.
void MetaController::close() {
    // Both the backdrop and the dialog itself can ask to close; the flag lets the first through
    // and makes a repeat do nothing, so onClose runs once per opening.
    if (!panelOpen_) return;
    panelOpen_ = false;
    ports_.page.setClassName(ROOT_ID, "pm-hidden");
    ports_.page.setMarkup(ROOT_ID, "");
    if (host_.onClose) host_.onClose();
    ports_.page.closeDialog(ROOT_ID);
}

void MetaController::paint() {
    platform::MetaPage& page = ports_.layer.metaPage;
    page.augmentNewResults([this](const platform::ResultsText& results) { return resultsExtras(results); });
    page.paintNewCanvases([this](std::string_view painting, platform::Image& picture, int width, int height) {
        paintCanvas(painting, picture, width, height);
    });
    page.fillNewProgressBars();
}

// "motif:{season id}" or "item:{item id}"; anything not found stays blank.
void MetaController::paintCanvas(std::string_view painting, platform::Image& picture, int width, int height) const {
    const std::size_t colon = painting.find(':');
    if (colon == std::string_view::npos) return;
    const std::string_view kind = painting.substr(0, colon), id = painting.substr(colon + 1);
    if (kind == "motif") {
        // A motif takes its palette from the season and the fixed style "season"; an item brings
        // its own palette, motif and style.
        if (const Season* season = findSeason(file_, id))
            paintItem(picture.context(), width, height, season->palette, season->motif, "season");
    } else if (kind == "item") {
        if (const LookItem* item = findItem(items_, id))
            paintItem(picture.context(), width, height, item->palette, item->motif, item->style);
    }
}

platform::ResultsExtras MetaController::resultsExtras(const platform::ResultsText& results) {
    platform::ResultsExtras extras;
    if (!results.hasShare) {
        const std::optional<std::string_view> score =
            results.score ? std::optional<std::string_view>(*results.score) : std::nullopt;
        extras.share = shareHtml(shareText(results.heading, score, results.whole, host_.title));
    }
    if (!results.hasMore) extras.more = moreGamesHtml(host_.game, today());
    return extras;
}

// Through the desktop program's opener; where it fails, the browser build
// goes there itself, while the desktop window, which holds only the game,
// leaves the player something to paste instead and says what it is.
void MetaController::openOutside(const std::string& address, CopiedForPlayer copied) {
    // The callback is for a failed opening and may run after this call has returned, so it holds
    // its own copies of the address and the choice.
    ports_.layer.outside.openUrl(address, [this, address, copied] {
        if (ports_.layer.settings.platform == "web") return ports_.layer.outside.navigate(address);
        const BrowserFallback& fallback = browserFallback(copied);
        if (fallback.copiesAddress) ports_.layer.outside.copyText(address);
        toast(fallback.toast);
    });
}

// The message stays on the clipboard where the browser cannot be reached.
void MetaController::share(const std::string& text) {
    const std::string message = text + " " + ports_.layer.settings.serviceBase + "/" + host_.game + "/";
    ports_.layer.outside.copyText(message);
    openOutside(ports_.layer.settings.shareAddress + "?text=" + query_text::encodeComponent(message),
                CopiedForPlayer::Message);
    toast("Link copied too, so you can paste it anywhere.");
}

// An amount of 50 shows as "+50 gems". An item missing from the catalogue is named by its id, and
// any other kind of reward shows nothing.
void MetaController::rewarded(const Reward& reward) {
    if (reward.kind == Reward::Kind::Gems) return toast("+" + formatNumber(reward.amount) + " gems");
    if (reward.kind == Reward::Kind::Item) {
        const LookItem* item = findItem(items_, reward.item);
        return toast("New: " + (item ? item->name : reward.item));
    }
}

// Merges the service's answer into the record; then the looks go to the
// game again and an open panel shows the merged state.
void MetaController::synchronise(const MetaSync::Options& options, std::function<void(SyncOutcome)> then) {
    sync_.sync(
        options, [this](std::string_view id) { return findItem(items_, id) != nullptr; },
        [this, then = std::move(then)](SyncOutcome outcome) {
            // Only a successful sync applies the looks again; then runs after every outcome, and
            // last, so that it can open a different panel over the rebuilt one.
            if (outcome == SyncOutcome::Ok) {
                if (host_.apply) applyEquippedLooks(store_, items_, host_.apply);
                if (panelOpen_) open(tab_);
            }
            if (then) then(outcome);
        });
}

void MetaController::useKey() {
    const std::optional<std::string> typed = ports_.layer.metaPage.fieldValue(KEY_FIELD_ID);
    if (!typed) return;
    // A malformed key and the key this device already uses are both turned away here, before
    // anything is sent to the service.
    const std::optional<std::string> key = parseKey(*typed);
    if (!key) return toast("That does not look like a pelmora key. It starts with PEL-.");
    if (keys_.keyOn() && *key == keys_.playerKey()) return toast("That is already this device's key.");
    toast("Checking your key\u2026");
    synchronise({.join = key}, [this](SyncOutcome outcome) {
        if (outcome == SyncOutcome::Unknown) return toast("That key was not found. Check it and try again.");
        if (outcome == SyncOutcome::Offline) return toast("No connection right now. Try again in a moment.");
        toast("Welcome back! Your things from that key are here.");
        // Set before open, since the shop's markup is built from a view that reads shopTab_.
        shopTab_ = "key";
        open("shop");
    });
}

// Once a UTC day, the day stored before the ping goes, so that a failed
// ping is not repeated; never in debug mode or under browser automation.
void MetaController::sayHello(const std::string& game) {
    if (debug_ || ports_.layer.metaPage.automated()) return;
    const std::string day = ports_.clock.utcDate();
    const std::string key = "pelmora.hello." + game;
    const std::optional<std::string> previous = ports_.store.get(key);
    // An empty optional never equals a day, so a first run always goes on. It also makes !previous
    // true below, which marks the ping as the first recorded in this store for the game.
    if (previous == day) return;
    ports_.store.set(key, day);
    ports_.layer.http.post(HELLO_PATH, {"text/plain", helloText(game, ports_.layer.settings.platform, !previous), true},
                           [](const std::optional<platform::HttpReply>&) {});
}

// The season, track, looks and calendar are references to members: the view follows later changes
// and must not outlive the controller. The day and the update status are copies.
MetaDebugView MetaController::debugView() const {
    return {store_.state(), season_, track_, items_, file_, ports_.layer.settings.platform, updateStatus_, today()};
}

}  // namespace tessmoor::meta
