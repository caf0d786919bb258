#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "board.hpp"
#include "solver.hpp"

namespace tessmoor::app {

// The positions a game searches at a time between two frames.
inline constexpr std::int64_t SEARCH_SLICE_POSITIONS = 150;

// Which positions of the game in hand can still be cleared, found a little
// at a time after each move. A position is known by the moves that led to
// it since the deal (or the last shuffle), so an undo finds the answers of
// the positions it goes back to. When the position in hand cannot be
// cleared, the watch goes on to the earlier positions, nearest first, until
// it finds one that can: the undos that rescue the game.
class DeadEndWatch {
public:
    // Where the moves in hand start: a position the board laid out itself
    // (its deal, or a shuffle), or one taken over from a stored run, whose
    // tiles may be any the record held.
    enum class Start { Laid, TakenOver };

    // Each position's search stops after `budget` positions, unanswered.
    explicit DeadEndWatch(std::int64_t budget = DEFAULT_SOLVE_BUDGET) : budget_(budget) {}

    // A board dealt or shuffled, or a stored run taken over.
    void restart(const Board& board, Start start);
    // After a match or an undo.
    void moved(const Board& board);
    // Searches at most `positions` positions; true when an answer came.
    bool work(const Board& board, std::int64_t positions);
    // Whether work is left for the position in hand or its rescue.
    bool searching() const { return job_.has_value(); }
    // How many undos bring back the nearest earlier position known to be
    // clearable, when the position in hand is known not to be.
    std::optional<int> undosToClearable() const;

private:
    int depth() const { return static_cast<int>(path_.size()); }
    std::optional<Solvability>& knownAt(int depth);
    // The nearest position still to be asked about, if any.
    std::optional<int> nextQuestion() const;
    void startNextJob(const Board& board);

    std::vector<IdPair> path_;                       // the moves since the deal or shuffle
    std::vector<std::optional<Solvability>> known_;  // by number of moves
    std::int64_t budget_;
    std::optional<SolverJob> job_;
    int jobDepth_ = 0;
};

// The position after the first `depth` moves of the board's history: its
// tiles with the later moves' tiles alive again.
std::vector<Tile> positionAfter(const Board& board, int depth);

}  // namespace tessmoor::app
