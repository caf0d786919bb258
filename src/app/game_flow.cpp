/*
 * Takes a game from the deal to the win. Levels and the daily puzzle are both dealt here and meet
 * in begin, which hands the board to the view, the screens and the dead-end search. A move ends in
 * after, which either runs the win or renews the advice, the search and the stored run. The menus
 * set board_ to none while shown_ keeps the board alive for the view, and dealt_ numbers the
 * boards so that a late timer can tell its own from a newer one. attach must come first, as
 * screens_ is null until then.
 */
#include "game_flow.hpp"

#include <algorithm>
#include <cmath>

#include "announcements.hpp"
#include "common/local_day.hpp"
#include "daily.hpp"
#include "levels.hpp"
#include "run_storage.hpp"
#include "themes.hpp"

namespace tessmoor::app {

namespace {

constexpr double FIRST_TIP_MS = 700;
constexpr double RESULTS_DELAY_MS = 900;
constexpr int DAILY_POINTS = 12;
constexpr const char* NO_SHUFFLE_HELPS = "No shuffle can clear this board. Use Undo or Restart.";

// Rounds half up: 83.4 gives 83 and 83.5 gives 84.
long long wholeSeconds(double seconds) { return static_cast<long long>(std::floor(seconds + 0.5)); }

DeadEndWatch::Start startOf(bool takenOver) {
    return takenOver ? DeadEndWatch::Start::TakenOver : DeadEndWatch::Start::Laid;
}

}  // namespace

GameFlow::GameFlow(FlowContext context) : context_(std::move(context)) {}

// A level outside the list is clamped to its ends. restarts_ counts restarts of all levels
// together and goes up before use, so each restart feeds restartSeed a new number. A snapshot that
// does not restore leaves takenOver false, and the board counts as freshly laid.
void GameFlow::startLevel(int level, const RunSnapshot* snapshot, bool restart) {
    const LevelDef def = levelDef(std::clamp(level, 0, LEVEL_COUNT - 1));
    std::uint32_t seed = def.seed;
    if (restart) seed = restartSeed(def.seed, static_cast<std::uint32_t>(++restarts_));
    auto board = std::make_unique<Board>(*def.layout, seed, def.kinds);
    board->level = def.index;
    const bool takenOver = snapshot && board->restore(*snapshot);
    target_ = def.target;
    begin(std::move(board), startOf(takenOver));
}

std::unique_ptr<Board> GameFlow::dealDailyBoard(const std::string& today) {
    auto board = std::make_unique<Board>(dailyLayout(today), dailySeed(today), DAILY_KINDS);
    board->daily = today;
    return board;
}

void GameFlow::startDaily(const RunSnapshot* snapshot) {
    auto board = dealDailyBoard(context_.clock.localDate());
    const bool takenOver = snapshot && board->restore(*snapshot);
    target_ = DAILY_TARGET_SECONDS;
    begin(std::move(board), startOf(takenOver));
}

void GameFlow::begin(std::unique_ptr<Board> board, DeadEndWatch::Start start) {
    context_.sound.unlock();
    Board& current = *board;
    ++dealt_;
    ended_ = false;
    // The view must hold the new board before applyTheme, which sizes tile faces only for a board
    // the view shows.
    context_.view.setBoard(&current);  // before the previous board goes
    shown_ = std::move(board);
    board_ = &current;
    context_.applyTheme();
    screens_->showHud(current);
    screens_->updateHud(current, target_);
    inviteShuffleWhenItHelps();
    deadEnds_.restart(current, start);
    showDeadEnd();
    searchLater();
    context_.sound.startMusic();
    const auto firstStar = context_.save.stars.find(0);
    // An entry of 0 stars counts like a missing one, so the tip keeps coming on the first level
    // until it has been cleared.
    const bool neverCleared = firstStar == context_.save.stars.end() || firstStar->second == 0;
    if (current.level == 0 && neverCleared && !isDaily(current))
        context_.clock.setTimeout(FIRST_TIP_MS,
                                  [this] { screens_->toast("Tap two matching free tiles to remove them."); });
}

void GameFlow::after() {
    if (!board_) return;
    screens_->updateHud(*board_, target_);
    // Returns before storeRun: onWin has just removed the stored run, and a cleared board must not
    // bring it back.
    if (board_->won() && !ended_) {
        onWin();
        return;
    }
    if (inviteShuffleWhenItHelps()) screens_->toast("No pairs left. Tap Shuffle to mix the tiles.");
    deadEnds_.moved(*board_);
    showDeadEnd();
    searchLater();
    storeRun();
}

// With no pair left the game points at Shuffle only when a shuffle can
// make the board clearable again; otherwise the dead-end notice is the one
// piece of advice. True when it points at Shuffle.
bool GameFlow::inviteShuffleWhenItHelps() {
    // Runs after every move, so the invitation also goes away once a pair is back, for instance
    // after an undo.
    const bool invited = !board_->won() && board_->movesLeft() == 0 && board_->canShuffle();
    screens_->inviteShuffle(invited);
    return invited;
}

// One slice of the search at a time, each in a timer of its own, so that a
// frame never waits for more than one.
void GameFlow::searchLater() {
    // Moves and finished slices both end up here; the flag keeps a second timer from joining one
    // that is pending.
    if (searchQueued_ || !deadEnds_.searching()) return;
    searchQueued_ = true;
    const long long board = dealt_;
    context_.clock.setTimeout(0, [this, board] { searchSlice(board); });
}

void GameFlow::searchSlice(long long board) {
    searchQueued_ = false;
    if (!playing() || dealt_ != board) return;
    if (deadEnds_.work(*board_, SEARCH_SLICE_POSITIONS)) showDeadEnd();
    searchLater();
}

// The board keeps clear of the notice: it is laid out again as the notice
// comes, changes or goes.
void GameFlow::showDeadEnd() {
    if (screens_->showDeadEnd(playing() ? deadEnds_.undosToClearable() : std::nullopt)) context_.relayout();
}

void GameFlow::storeRun() {
    // A cleared board or one without moves is not worth continuing, so nothing is written for it.
    if (board_ && !ended_ && !board_->hist().empty()) writeRun(context_.store, board_->snapshot());
}

std::optional<RunSnapshot> GameFlow::readRun() {
    // The namespace is needed: a plain readRun would call this method again.
    std::optional<RunSnapshot> run = app::readRun(context_.store, context_.clock.localDate());
    if (!run) return run;
    // A run that does not fit the board it would resume counts as absent.
    std::unique_ptr<Board> trial;
    if (run->daily)
        trial = dealDailyBoard(*run->daily);
    else {
        const LevelDef def = levelDef(run->level);
        trial = std::make_unique<Board>(*def.layout, def.seed, def.kinds);
    }
    // The restore is tried on a board that is thrown away afterwards, so the check never touches
    // the one on the screen.
    if (!trial->restore(*run)) return std::nullopt;
    return run;
}

void GameFlow::clearRun() {
    removeRun(context_.store);
    screens_->saved.clear();
}

void GameFlow::refreshSavedLabel() { screens_->saved = savedRunLabel(readRun()); }

void GameFlow::onWin() {
    Board& won = *board_;
    // From here playing() gives none, so presses, hints and undos no longer reach the board during
    // the wait for the results.
    ended_ = true;
    clearRun();
    const bool daily = isDaily(won);
    const int stars = daily ? 3 : won.stars(target_);
    // Taken before recordLevelClear adds stars; newlyOpenedTheme compares it with the total
    // afterwards.
    const int before = starTotal(context_.save.stars);
    // A level cleared with 3 stars brings 4 + 2 * 3 = 10 points, the daily puzzle a flat 12.
    context_.meta.points(daily ? DAILY_POINTS : 4 + 2 * stars);
    ++context_.save.won;
    const bool best = daily ? recordDailyClear(won) : recordLevelClear(won, stars);
    const std::string newTheme = daily ? "" : newlyOpenedTheme(before);
    storeSave(context_.store, context_.save);
    context_.sound.stopMusic();
    context_.sound.play(Effect::Win);

    const Results results{stars, won.time(), won.level, daily, best, static_cast<int>(target_), newTheme};
    // The results come late, and by then the player may be in the menu or on another board; the
    // number lets the timer show them only over the board they belong to.
    const long long clearedBoard = dealt_;
    context_.clock.setTimeout(RESULTS_DELAY_MS, [this, results, clearedBoard] {
        if (board_ && dealt_ == clearedBoard) screens_->showResults(results);
    });
}

bool GameFlow::recordDailyClear(const Board& board) {
    DailyProgress& progress = context_.save.daily;
    const std::string& day = *board.daily;
    // Clearing the same day's puzzle again leaves the streak and the wins alone; only the time can
    // still improve.
    if (progress.last != day) {
        const std::string yesterday = local_day::previousDay(context_.clock.localDate());
        progress.streak = progress.last == yesterday ? progress.streak + 1 : 1;
        progress.last = day;
        ++progress.wins;
    }
    const auto stored = progress.best.find(day);
    if (stored != progress.best.end() && stored->second != 0 && board.time() >= stored->second) return false;
    // Replaces the whole map, so only this day's best time is kept. Unlike a level, the day's
    // first clear counts as a best.
    progress.best = {{day, wholeSeconds(board.time())}};
    return true;
}

// The first clear of a level sets its best time without calling it a new best.
bool GameFlow::recordLevelClear(const Board& board, int stars) {
    // Creates the entry with 0 stars when there is none; a weaker clear never lowers it.
    int& starEntry = context_.save.stars[board.level];
    starEntry = std::max(starEntry, stars);
    const auto stored = context_.save.best.find(board.level);
    const bool hadBest = stored != context_.save.best.end() && stored->second != 0;
    if (hadBest && board.time() >= stored->second) return false;
    context_.save.best[board.level] = wholeSeconds(board.time());
    return hadBest;
}

// A total going from 10 to 13 opens a theme that needs 12. When several open at once, the first in
// THEMES is named; the name is empty when none does.
std::string GameFlow::newlyOpenedTheme(int before) const {
    const int after = starTotal(context_.save.stars);
    for (const view::Theme& theme : view::THEMES)
        if (theme.stars > before && theme.stars <= after) return theme.name;
    return {};
}

void GameFlow::play(int level) {
    clearRun();
    startLevel(level);
}

void GameFlow::daily() {
    clearRun();
    startDaily();
}

void GameFlow::resumeSaved() {
    // Read afresh, as the run may no longer be valid since the menu offered it; the label is then
    // renewed too.
    const std::optional<RunSnapshot> run = readRun();
    if (!run) {
        refreshSavedLabel();
        screens_->showMenu();
    } else if (run->daily) {
        startDaily(&*run);
    } else {
        startLevel(run->level, &*run);
    }
}

void GameFlow::persist() {
    storeSave(context_.store, context_.save);
    context_.sound.setSound(context_.save.settings.sound);
    context_.sound.setMusic(context_.save.settings.music);
    // Music plays only with a current board, so switching it on in the menus starts nothing yet.
    if (!context_.save.settings.music)
        context_.sound.stopMusic();
    else if (board_)
        context_.sound.startMusic();
}

void GameFlow::menu() {
    // Must come before board_ is cleared, or there would be nothing to store; the label is read
    // back after that.
    storeRun();
    board_ = nullptr;
    context_.sound.stopMusic();
    refreshSavedLabel();
    screens_->showMenu();
}

void GameFlow::next() {
    // After the last level, the last level is dealt again.
    if (board_) startLevel(std::min(LEVEL_COUNT - 1, board_->level + 1));
}

void GameFlow::restart() {
    if (!board_) return;
    clearRun();
    // The daily puzzle comes back with the day's own seed, while a level gets a new deal.
    if (isDaily(*board_))
        startDaily();
    else
        startLevel(board_->level, nullptr, true);
}

void GameFlow::hint() {
    Board* board = playing();
    if (!board) return;
    const std::optional<TilePair> pair = board->hint();
    if (!pair) {
        screens_->toast(board->canShuffle() ? "No pairs left. Tap Shuffle." : NO_SHUFFLE_HELPS);
        return;
    }
    // Counted only once a pair is found, so a hint with nothing to show costs nothing.
    board->countHint();
    context_.view.showHint(pair);
    context_.sound.play(Effect::Hint);
    screens_->announce(hintAnnouncement(pair->first->kind, pair->second->kind));
}

// A shuffle that cannot make the board clearable leaves it as it was.
void GameFlow::shuffle() {
    Board* board = playing();
    if (!board) return;
    if (!board->shuffle()) {
        screens_->toast(NO_SHUFFLE_HELPS);
        return;
    }
    context_.view.select(nullptr);
    context_.sound.play(Effect::Shuffle);
    screens_->toast("Shuffled. This board can still be cleared.");
    // The watch starts over on the mixed tiles before after reports to it.
    deadEnds_.restart(*board, DeadEndWatch::Start::Laid);
    after();
}

void GameFlow::undo() {
    Board* board = playing();
    if (!board || !board->undo()) return;
    context_.view.select(nullptr);
    context_.sound.play(Effect::Tap);
    after();
}

void GameFlow::rescue() {
    Board* board = playing();
    if (!board) return;
    const std::optional<int> undos = deadEnds_.undosToClearable();
    if (!undos) return;
    // The moves go back in one run, with a single after at the end, so the display, the search and
    // the stored run see only the final position.
    for (int i = 0; i < *undos; ++i) board->undo();
    context_.view.select(nullptr);
    context_.sound.play(Effect::Tap);
    after();
}

// The board in play with moves in it, or a stored run (which may hold
// moves that the board in play has undone or shuffled away).
bool GameFlow::runAtStake() {
    const Board* board = playing();
    // The stored run is read only when the board has no moves, which saves dealing a trial board.
    return (board && !board->hist().empty()) || readRun().has_value();
}

void GameFlow::setTheme() {
    context_.applyTheme();
    context_.relayout();
}

}  // namespace tessmoor::app
