#include "autoplay.hpp"

#include <array>
#include <memory>
#include <random>

#include "tile_kinds.hpp"

namespace tessmoor {

namespace {

constexpr int MAX_PASSES = 400;
constexpr int MAX_SHUFFLES_BEFORE_STOP = 5;

RandomSource unseededSource() {
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

std::array<int, KIND_COUNT> aliveKindCounts(const std::vector<const Tile*>& alive) {
    std::array<int, KIND_COUNT> counts{};
    for (const Tile* t : alive) ++counts[static_cast<std::size_t>(t->kind)];
    return counts;
}

// The best pair of free tiles by height, a little noise, and a bonus for the
// last pair of a kind; ties go to the pair enumerated first.
std::optional<TilePair> bestPair(const Board& board, const RandomSource& random) {
    const std::vector<const Tile*> alive = board.alive();
    const std::array<int, KIND_COUNT> counts = aliveKindCounts(alive);
    std::vector<const Tile*> free;
    for (const Tile* t : alive)
        if (board.free(*t)) free.push_back(t);

    std::optional<TilePair> best;
    double bestScore = 0;
    for (std::size_t a = 0; a < free.size(); ++a) {
        const double bonus = counts[static_cast<std::size_t>(free[a]->kind)] == 2 ? 2 : 0;
        for (std::size_t b = a + 1; b < free.size(); ++b) {
            if (!kindsMatch(free[a]->kind, free[b]->kind)) continue;
            const double score = free[a]->z + free[b]->z + 0.5 * random() + bonus;
            if (!best || score > bestScore) {
                best = TilePair{free[a], free[b]};
                bestScore = score;
            }
        }
    }
    return best;
}

}  // namespace

BotResult botPlay(Board& board, RandomSource random) {
    if (!random) random = unseededSource();
    for (int pass = 0; pass < MAX_PASSES && !board.won(); ++pass) {
        if (const std::optional<TilePair> pair = bestPair(board, random)) {
            board.match(*pair->first, *pair->second);
            continue;
        }
        if (board.shuffles() > MAX_SHUFFLES_BEFORE_STOP) break;
        // A failed shuffle leaves the board as it was, so the next would fail too.
        if (!board.shuffle()) break;
    }
    return {board.won(), board.shuffles(), static_cast<int>(board.alive().size())};
}

}  // namespace tessmoor
