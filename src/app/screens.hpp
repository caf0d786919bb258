#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "actions.hpp"
#include "announcer.hpp"
#include "board.hpp"
#include "clock.hpp"
#include "dead_end_notice.hpp"
#include "hud.hpp"
#include "leave_question.hpp"
#include "page.hpp"
#include "save_data.hpp"
#include "screen_markup.hpp"
#include "sound_engine.hpp"
#include "toasts.hpp"

namespace tessmoor::app {

// What the screens need from around them.
struct ScreenContext {
    platform::Page& page;
    platform::Clock& clock;
    SoundEngine& sound;
    std::string makerSite;
    std::function<std::string()> metaBar;  // markup of the meta layer's bar for the menu
    std::function<void()> beforePress;     // called first on every press of a button
    std::function<WornLooks()> wornLooks;  // the looks worn over the chosen theme
};

// Everything the player reads or presses outside the board: the screens in
// the screen root, the heads-up display, the toasts and the live region
// that says the game's news (every toast among them). Every press carries
// an action word that either opens a screen here or goes to the game flow.
class Screens {
public:
    Screens(SaveData& save, Actions& act, ScreenContext context);

    std::string saved;  // the saved-run label; empty when there is no run
    int chapter = 0;
    bool resetArmed = false;

    void onClick(const platform::ActionClick& click);
    void set(std::string_view content, std::string_view className = "");
    void close();
    int nextLevel() const { return app::nextLevel(save_); }
    // The pause screen is up: the board's clock holds still behind it.
    bool paused() const { return showing_ == Showing::Pause; }
    // The main menu is up: its own background hides the board entirely.
    bool coversBoard() const { return showing_ == Showing::Menu; }
    // A screen is up over the board (or in place of it).
    bool showing() const { return showing_ != Showing::Nothing; }
    // The Escape key: pauses a board in play, closes the pause screen, and
    // leaves any other screen but the menu for the menu. False when it did
    // nothing.
    bool escape(bool playing);

    void showMenu();
    void showLevels(int chapter);
    void showThemes();
    void showHow();
    void showSettings();
    void showPause();
    void showResults(const Results& results);
    void showHud(const Board& board);
    void updateHud(const Board& board, double target) { hud_.update(board, target); }
    void toast(std::string_view text) {
        toasts_.show(text);
        announcer_.say(text);
    }
    void inviteShuffle(bool invited) { hud_.inviteShuffle(invited); }
    void announce(std::string_view text) { announcer_.say(text); }
    // The dead-end notice with its undos, or none; true when it changed.
    bool showDeadEnd(std::optional<int> undos) { return undos ? deadEnd_.show(*undos) : deadEnd_.hide(); }
    // Where the messages hanging over the board end: the board keeps below.
    double messagesBottom() const { return deadEnd_.bottom(); }

private:
    // What the screen root shows. The level select, themes, how to play,
    // settings and results all lead back to the menu.
    enum class Showing { Nothing, Menu, Pause, Other };

    void act(const std::string& word, const std::string& arg);
    void play(std::optional<int> level, Actions& act);
    void leaveRunThen(std::function<void()> then);
    void chooseTheme(const std::string& id);
    void toggle(const std::string& setting);
    void reset();
    void holdBoard(bool held);

    SaveData& save_;
    Actions& act_;
    ScreenContext context_;
    Hud hud_;
    Toasts toasts_;
    DeadEndNotice deadEnd_;
    Announcer announcer_;
    LeaveQuestion question_;
    Showing showing_ = Showing::Nothing;
};

}  // namespace tessmoor::app
