#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "board.hpp"
#include "tile.hpp"

namespace tessmoor {

enum class Solvability { Clearable, NotClearable, Unknown };

struct SolveResult {
    Solvability answer;
    std::int64_t visited;  // positions searched, each counted once
};

// Nearly every position of the levels needs a few thousand at most; running
// out of it takes a few seconds on the largest layouts (natively).
inline constexpr std::int64_t DEFAULT_SOLVE_BUDGET = 100000;
// Larger positions are not searched: their answer is Unknown.
inline constexpr int MAX_SOLVER_TILES = 256;

// Whether the tiles that are not gone can all be matched away, found by a
// search over removals that stops with Unknown once it has visited `budget`
// positions. Clearable and NotClearable are always right.
SolveResult solve(std::span<const Tile> tiles, std::int64_t budget = DEFAULT_SOLVE_BUDGET);
SolveResult solve(const Board& board, std::int64_t budget = DEFAULT_SOLVE_BUDGET);

// The same search done a little at a time, so that a game can ask about a
// position without holding up its frames: each step searches at most the
// positions it is given (one pass), keeping what earlier steps proved. Its
// answers are as exact as solve's; a run-out budget answers Unknown.
class SolverJob {
public:
    explicit SolverJob(std::span<const Tile> tiles, std::int64_t budget = DEFAULT_SOLVE_BUDGET);
    ~SolverJob();
    SolverJob(SolverJob&&) noexcept;
    SolverJob& operator=(SolverJob&&) noexcept;

    // The answer once known (then without searching further), or none yet.
    std::optional<Solvability> step(std::int64_t positions);
    std::int64_t visited() const;

private:
    struct State;
    std::unique_ptr<State> state_;
    std::optional<Solvability> answer_;
};

}  // namespace tessmoor
