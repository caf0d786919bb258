#include "dead_end_watch.hpp"

#include <algorithm>

namespace tessmoor::app {

std::vector<Tile> positionAfter(const Board& board, int depth) {
    std::vector<Tile> tiles = board.tiles();
    const std::vector<IdPair>& hist = board.hist();
    for (std::size_t move = static_cast<std::size_t>(std::max(depth, 0)); move < hist.size(); ++move)
        for (const int id : hist[move]) tiles[static_cast<std::size_t>(id)].gone = false;
    return tiles;
}

// A deal laid along a removal order, and every shuffle, can be cleared by
// the board's own rule; a deal that fell back, and the start of a stored
// run, whose kinds need not be the ones the board laid, are asked about.
void DeadEndWatch::restart(const Board& board, Start start) {
    path_ = board.hist();
    known_.assign(path_.size() + 1, std::nullopt);
    if (start == Start::Laid && (board.shuffles() > 0 || board.dealOrder())) known_[0] = Solvability::Clearable;
    startNextJob(board);
}

// The positions up to the last move both histories share stay known. A
// position after one that cannot be cleared cannot be cleared either.
void DeadEndWatch::moved(const Board& board) {
    const std::vector<IdPair>& hist = board.hist();
    const auto [ours, theirs] = std::mismatch(path_.begin(), path_.end(), hist.begin(), hist.end());
    const std::size_t shared = static_cast<std::size_t>(ours - path_.begin());
    path_ = hist;
    known_.resize(shared + 1);
    known_.resize(path_.size() + 1);
    for (std::size_t d = shared + 1; d < known_.size(); ++d)
        if (known_[d - 1] == Solvability::NotClearable) known_[d] = Solvability::NotClearable;
    startNextJob(board);
}

bool DeadEndWatch::work(const Board& board, std::int64_t positions) {
    if (!job_) return false;
    const std::optional<Solvability> answer = job_->step(positions);
    if (!answer) return false;
    knownAt(jobDepth_) = answer;
    startNextJob(board);
    return true;
}

std::optional<int> DeadEndWatch::undosToClearable() const {
    if (known_.back() != Solvability::NotClearable) return std::nullopt;
    for (int d = depth() - 1; d >= 0; --d)
        if (known_[static_cast<std::size_t>(d)] == Solvability::Clearable) return depth() - d;
    return std::nullopt;
}

std::optional<Solvability>& DeadEndWatch::knownAt(int at) { return known_[static_cast<std::size_t>(at)]; }

// First the position in hand; once it is known not to be clearable, the
// earlier ones from the nearest, until one is known to be clearable. A
// position whose search ran out stays unknown and is passed over.
std::optional<int> DeadEndWatch::nextQuestion() const {
    if (!known_.back()) return depth();
    if (known_.back() != Solvability::NotClearable) return std::nullopt;
    for (int d = depth() - 1; d >= 0; --d) {
        const std::optional<Solvability>& answer = known_[static_cast<std::size_t>(d)];
        if (answer == Solvability::Clearable) return std::nullopt;
        if (!answer) return d;
    }
    return std::nullopt;
}

void DeadEndWatch::startNextJob(const Board& board) {
    job_.reset();
    const std::optional<int> question = nextQuestion();
    if (!question) return;
    jobDepth_ = *question;
    job_.emplace(positionAfter(board, jobDepth_), budget_);
}

}  // namespace tessmoor::app
