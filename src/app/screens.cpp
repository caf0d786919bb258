#include "screens.hpp"

#include <algorithm>
#include <charconv>

#include "announcements.hpp"
#include "themes.hpp"

namespace tessmoor::app {

namespace {

constexpr const char* ROOT_ID = "ui";
constexpr std::string_view BOARD_ID = "game";
constexpr std::string_view HUD_ID = "hud";

// A level or chapter number carried by a button; none when it is not one.
std::optional<int> numberArgument(const std::string& arg) {
    int value = 0;
    const auto [end, error] = std::from_chars(arg.data(), arg.data() + arg.size(), value);
    if (arg.empty() || error != std::errc() || end != arg.data() + arg.size()) return std::nullopt;
    return value;
}

}  // namespace

Screens::Screens(SaveData& save, Actions& act, ScreenContext context)
    : save_(save), act_(act), context_(std::move(context)), hud_(context_.page), toasts_(context_.page, context_.clock),
      deadEnd_(context_.page), announcer_(context_.page), question_(context_.page) {
    for (const std::string_view id : {std::string_view(ROOT_ID), HUD_ID, std::string_view(QUESTION_ID)})
        context_.page.onActionClick(id, [this](const platform::ActionClick& click) { onClick(click); });
}

void Screens::onClick(const platform::ActionClick& click) {
    if (click.word.empty() || click.disabled) return;
    if (context_.beforePress) context_.beforePress();
    context_.sound.unlock();
    context_.sound.play(Effect::Ui);
    act(click.word, click.arg);
}

namespace {

// What an action word does, given the screens and the click's argument.
struct ScreenAction {
    std::string_view word;
    void (*run)(Screens& screens, Actions& act, const std::string& arg);
};

}  // namespace

void Screens::act(const std::string& word, const std::string& arg) {
    // clang-format off
    static constexpr ScreenAction ACTIONS[] = {
        {"levels",       [](Screens& s, Actions&, const std::string& a) { s.showLevels(numberArgument(a).value_or(s.chapter)); }},
        {"play",         [](Screens& s, Actions& act, const std::string& a) { s.play(numberArgument(a), act); }},
        {"daily",        [](Screens& s, Actions& act, const std::string&) { s.leaveRunThen([&s, &act] { s.close(); act.daily(); }); }},
        {"resume-saved", [](Screens& s, Actions& act, const std::string&) { s.close(); act.resumeSaved(); }},
        {"menu",         [](Screens&, Actions& act, const std::string&) { act.menu(); }},
        {"themes",       [](Screens& s, Actions&, const std::string&) { s.showThemes(); }},
        {"how",          [](Screens& s, Actions&, const std::string&) { s.showHow(); }},
        {"settings",     [](Screens& s, Actions&, const std::string&) { s.showSettings(); }},
        {"theme",        [](Screens& s, Actions&, const std::string& a) { s.chooseTheme(a); }},
        {"toggle",       [](Screens& s, Actions&, const std::string& a) { s.toggle(a); }},
        {"reset",        [](Screens& s, Actions&, const std::string&) { s.reset(); }},
        {"hint",         [](Screens&, Actions& act, const std::string&) { act.hint(); }},
        {"shuffle",      [](Screens&, Actions& act, const std::string&) { act.shuffle(); }},
        {"undo",         [](Screens&, Actions& act, const std::string&) { act.undo(); }},
        {"rescue",       [](Screens&, Actions& act, const std::string&) { act.rescue(); }},
        {"pause",        [](Screens& s, Actions&, const std::string&) { s.showPause(); }},
        {"close",        [](Screens& s, Actions&, const std::string&) { s.close(); }},
        {"restart",      [](Screens& s, Actions& act, const std::string&) { s.leaveRunThen([&s, &act] { s.close(); act.restart(); }); }},
        {KEEP_WORD,      [](Screens& s, Actions&, const std::string&) { s.question_.keep(); }},
        {LEAVE_WORD,     [](Screens& s, Actions&, const std::string&) { s.question_.leave(); }},
        {"next",         [](Screens& s, Actions& act, const std::string&) { s.close(); act.next(); }},
    };
    // clang-format on
    for (const ScreenAction& action : ACTIONS)
        if (action.word == word) return action.run(*this, act_, arg);
}

// A level button: the level, kept within the table; nothing without a number.
void Screens::play(std::optional<int> level, Actions& act) {
    if (!level) return;
    leaveRunThen([this, &act, chosen = std::clamp(*level, 0, LEVEL_COUNT - 1)] {
        close();
        act.play(chosen);
    });
}

// Starting another board asks first when it would throw away a run with
// moves in it, so that no press loses a run without a word.
void Screens::leaveRunThen(std::function<void()> then) {
    if (act_.runAtStake()) return question_.ask(std::move(then));
    then();
}

// A screen that replaces another starts at the top. Over nothing there is
// no scroll to undo, and asking would lay the page out before its first
// screen is even complete.
void Screens::set(std::string_view content, std::string_view className) {
    const bool replacing = showing_ != Showing::Nothing;
    showing_ = Showing::Other;
    holdBoard(false);
    context_.page.setClassName(ROOT_ID, className);
    context_.page.setMarkup(ROOT_ID, content);
    if (replacing) context_.page.scrollToTop(ROOT_ID);
}

void Screens::close() {
    showing_ = Showing::Nothing;
    holdBoard(false);
    context_.page.setClassName(ROOT_ID, "hidden");
    context_.page.setMarkup(ROOT_ID, "");
}

void Screens::showMenu() {
    hud_.hide();
    const std::string today = context_.clock.localDate();
    chapter = nextLevel() / LEVELS_PER_CHAPTER;
    set(menuScreen({save_, saved, today, context_.metaBar ? context_.metaBar() : "", context_.makerSite,
                    context_.page.localeNumber(save_.matches)}),
        "menu-bg");
    showing_ = Showing::Menu;
    // No board shows under the menu's opaque background, so none is announced.
    context_.page.setInert(BOARD_ID, true);
}

void Screens::showLevels(int c) {
    chapter = std::clamp(c, 0, static_cast<int>(CHAPTERS.size()) - 1);
    set(levelsScreen(save_, chapter));
}

void Screens::showThemes() { set(themesScreen(save_, context_.wornLooks())); }
void Screens::showHow() { set(howScreen()); }

void Screens::showSettings() {
    resetArmed = false;
    set(settingsScreen(save_));
}

// The screens over a board take the keyboard, so that Tab and Enter go to
// their buttons first.
void Screens::showPause() {
    set(pauseScreen(), "modal");
    showing_ = Showing::Pause;
    holdBoard(true);
    context_.page.focusFirstControl(ROOT_ID);
}

void Screens::showResults(const Results& results) {
    hud_.hide();
    set(resultsScreen(results, save_), "modal pop");
    context_.page.focusFirstControl(ROOT_ID);
    announce(resultAnnouncement(results));
}

// The board and the heads-up display behind the pause screen are out of
// reach of Tab and screen readers until it closes.
void Screens::holdBoard(bool held) {
    for (const std::string_view id : {BOARD_ID, HUD_ID}) context_.page.setInert(id, held);
}

void Screens::showHud(const Board& board) {
    close();
    hud_.show(board);
}

bool Screens::escape(bool playing) {
    switch (showing_) {
        case Showing::Nothing:
            if (playing) showPause();
            return playing;
        case Showing::Pause: close(); return true;
        case Showing::Other: act_.menu(); return true;
        case Showing::Menu: break;
    }
    return false;
}

// A locked theme is never chosen, whatever the button said.
void Screens::chooseTheme(const std::string& id) {
    const auto theme =
        std::find_if(view::THEMES.begin(), view::THEMES.end(), [&](const view::Theme& t) { return t.id == id; });
    if (theme != view::THEMES.end() && theme->stars <= starTotal(save_.stars)) {
        save_.theme = id;
        act_.persist();
        act_.setTheme();
    }
    showThemes();
}

void Screens::toggle(const std::string& setting) {
    Settings& s = save_.settings;
    bool* flag = setting == "dim" ? &s.dim : setting == "sound" ? &s.sound : setting == "music" ? &s.music : nullptr;
    if (!flag) return;
    *flag = !*flag;
    act_.persist();
    act_.setTheme();
    showSettings();
}

// The first tap only arms; the second erases progress and goes to the menu.
void Screens::reset() {
    if (!resetArmed) {
        resetArmed = true;
        context_.page.setText(RESET_BUTTON_ID, RESET_ARMED_TEXT);
        return;
    }
    resetToDefaults(save_);
    act_.persist();
    act_.setTheme();
    act_.menu();
}

}  // namespace tessmoor::app
