/*
 * Declares the object behind a started meta layer and the state it keeps for one game.
 * Constructing it starts everything, and the game's calls, the player's clicks and the service's
 * answers then work on the same members. The lasting record is kept through store_, while season_,
 * track_ and items_ are worked out from file_, the host's slots and the current day. Panel markup
 * is built from these, so a change to them shows only when a panel is built again.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "meta/browser_fallback.hpp"
#include "meta/effects_overlay.hpp"
#include "meta/meta_store.hpp"
#include "meta/meta_sync.hpp"
#include "meta/player_key.hpp"
#include "meta/meta_toasts.hpp"
#include "meta/panel_view.hpp"
#include "meta/season_calendar.hpp"
#include "meta/season_track.hpp"
#include "meta_layer.hpp"

namespace tessmoor::meta {

// The key page's shown key and its field for a key from another device.
inline constexpr std::string_view KEY_TEXT_ID = "pm-keytext";
inline constexpr std::string_view KEY_FIELD_ID = "pm-keyin";

// The started meta layer: its record, calendar, season, track, looks,
// effects, panels and toasts, and the player's actions on them.
class MetaController {
public:
    // The public calls can be used once this returns; the effects and the service's calendar
    // follow on timers.
    MetaController(HostSpec host, MetaPorts ports);
    // Page and timer callbacks hold this object's address, so a copy would not receive them;
    // declaring the copy deleted rules out moving as well.
    MetaController(const MetaController&) = delete;
    MetaController& operator=(const MetaController&) = delete;

    std::string menuHtml();
    void points(double count);
    void autoDaily();
    int readyCount();
    const LookItem* equipped(std::string_view slot) const;

    void open(const std::string& panel);
    void close();
    void toast(std::string_view text) { toasts_.toast(text); }
    void notice(std::string_view text) { toasts_.notice(text); }
    void refreshSeason();
    void sayHello(const std::string& game);
    void setNow(const std::string& day);
    MetaDebugView debugView() const;
    bool debug() const { return debug_; }

private:
    // Must stay above the members below, because store_, file_, toasts_, keys_ and sync_ are built
    // from host_ and ports_ in declaration order.
    HostSpec host_;
    MetaPorts ports_;
    bool debug_;
    MetaStore store_;
    SeasonsFile file_;
    // While this is set, now() ignores the clock.
    std::optional<Moment> fixedNow_;
    std::optional<ActiveSeason> season_;
    std::vector<TrackTier> track_;
    std::vector<LookItem> items_;
    // Null until start() makes it; owned here, and lent as a bare pointer to applyFx.
    std::unique_ptr<EffectsOverlay> fx_;
    MetaToasts toasts_;
    PlayerKeys keys_;
    MetaSync sync_;
    // The panel opened last; the value stays after close, so panelOpen_ must be asked first.
    std::string tab_ = "season";
    std::string shopTab_ = "looks";
    bool panelOpen_ = false;
    std::string updateStatus_;  // the update check's outcome word; "" before it ends

    void start();
    void startBehindMenu();
    Moment now() const;
    std::string today() const;
    PanelView view();
    std::string panelHtml(const std::string& panel);
    void reapplyFx();
    void adoptCalendar(SeasonsFile file);
    void checkUpdate();
    void paint();
    void paintCanvas(std::string_view painting, platform::Image& picture, int width, int height) const;
    platform::ResultsExtras resultsExtras(const platform::ResultsText& results);
    void openOutside(const std::string& address, CopiedForPlayer copied);
    void share(const std::string& text);
    void rewarded(const Reward& reward);
    void synchronise(const MetaSync::Options& options, std::function<void(SyncOutcome)> then = {});
    void useKey();

    // The player's actions, chosen by their word.
    void onAction(const platform::ActionClick& click);
    void openPanel(const platform::ActionClick& click);
    void closePanel(const platform::ActionClick& click);
    void claimReward(const platform::ActionClick& click);
    void claimAll(const platform::ActionClick& click);
    void takeDaily(const platform::ActionClick& click);
    void showTab(const platform::ActionClick& click);
    void buy(const platform::ActionClick& click);
    void equip(const platform::ActionClick& click);
    void unequip(const platform::ActionClick& click);
    void chooseFx(const platform::ActionClick& click);
    void shareAction(const platform::ActionClick& click);
    void makeKey(const platform::ActionClick& click);
    void copyKey(const platform::ActionClick& click);
    void useKeyAction(const platform::ActionClick& click);
    void openGame(const platform::ActionClick& click);
    using Handler = void (MetaController::*)(const platform::ActionClick& click);
    // All handlers share one signature so that a single pointer type can hold any of them.
    struct Action {
        std::string_view word;
        Handler handler;
    };
    static const Action ACTIONS[];
};

}  // namespace tessmoor::meta
