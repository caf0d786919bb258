#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "actions.hpp"
#include "board.hpp"
#include "board_view.hpp"
#include "clock.hpp"
#include "dead_end_watch.hpp"
#include "meta_layer.hpp"
#include "run_snapshot.hpp"
#include "save_data.hpp"
#include "screens.hpp"
#include "sound_engine.hpp"
#include "store.hpp"

namespace tessmoor::app {

// What the game flow works on and with.
struct FlowContext {
    SaveData& save;
    view::BoardView& view;
    SoundEngine& sound;
    platform::Store& store;
    platform::Clock& clock;
    meta::MetaLayer& meta;
    std::function<void()> applyTheme;
    std::function<void()> relayout;  // the view's layout at the current window size, clear of the messages
};

inline constexpr double DAILY_TARGET_SECONDS = 600;

// A game from the moment a board is asked for until it is cleared: starting
// levels and the daily puzzle, the check after every move, the win with its
// stars, best times and streak, and the stored run that lets a game continue.
class GameFlow : public Actions {
public:
    explicit GameFlow(FlowContext context);
    void attach(Screens& screens) { screens_ = &screens; }

    // The current board, or none.
    Board* board() const { return board_; }
    bool ended() const { return ended_; }
    // The current board while it can still take moves: none once it is won.
    Board* playing() const { return ended_ ? nullptr : board_; }
    double target() const { return target_; }
    int restarts() const { return restarts_; }

    void startLevel(int level, const RunSnapshot* snapshot = nullptr, bool restart = false);
    void startDaily(const RunSnapshot* snapshot = nullptr);
    void after();
    void storeRun();
    // The stored run, when it may be continued and fits the board it resumes.
    std::optional<RunSnapshot> readRun();
    void clearRun();
    void refreshSavedLabel();

    void play(int level) override;
    void daily() override;
    void resumeSaved() override;
    void persist() override;
    void menu() override;
    void next() override;
    void restart() override;
    void hint() override;
    void shuffle() override;
    void undo() override;
    void rescue() override;
    void setTheme() override;
    bool runAtStake() override;

private:
    void begin(std::unique_ptr<Board> board, DeadEndWatch::Start start);
    std::unique_ptr<Board> dealDailyBoard(const std::string& today);
    void onWin();
    bool recordLevelClear(const Board& board, int stars);
    bool recordDailyClear(const Board& board);
    std::string newlyOpenedTheme(int before) const;
    bool inviteShuffleWhenItHelps();
    void searchLater();
    void searchSlice(long long board);
    void showDeadEnd();

    FlowContext context_;
    Screens* screens_ = nullptr;
    std::unique_ptr<Board> shown_;  // the last board dealt; the view keeps showing it
    Board* board_ = nullptr;        // the current board: shown_ while playing, none in the menus
    long long dealt_ = 0;           // boards dealt so far, to recognise a board later
    bool ended_ = false;
    double target_ = 0;
    int restarts_ = 0;
    DeadEndWatch deadEnds_;
    bool searchQueued_ = false;
};

}  // namespace tessmoor::app
