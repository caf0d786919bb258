#include "solver.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "free_rule.hpp"
#include "tile_kinds.hpp"
#include "tile_set.hpp"

namespace tessmoor {

static_assert(MAX_SOLVER_TILES == TileSet::CAPACITY);

namespace {

constexpr int WEIGHT_Z = 4;
// A unit of weight is WEIGHT_SCALE; the noise spans two units.
constexpr int WEIGHT_SCALE = 8;
constexpr int NOISE_SPAN = 2 * WEIGHT_SCALE;
constexpr std::int64_t FIRST_PASS_LENGTH = 1000;

// A well-mixed number from a counter (splitmix64's finish).
std::uint64_t scrambled(std::uint64_t n) {
    n = (n ^ (n >> 30)) * 0xBF58476D1CE4E5B9ull;
    n = (n ^ (n >> 27)) * 0x94D049BB133111EBull;
    return n ^ (n >> 31);
}

// A tile of the position with its neighbours among the position's tiles.
struct SolverTile {
    TileSet above;
    TileSet left;
    TileSet right;
    int group;   // tiles match when their groups are the same
    int weight;  // higher tiles, and those with more neighbours, go first
};

struct Position {
    std::vector<SolverTile> tiles;
    std::vector<TileSet> groups;  // the tiles of each group
};

struct Move {
    int first;
    int second;
    int weight;
};

struct TileSetHash {
    std::size_t operator()(const TileSet& set) const { return set.hash(); }
};

TileSet setOf(const std::vector<int>& indices) {
    TileSet set;
    for (int i : indices) set.add(i);
    return set;
}

// The group of a kind: the index of the first kind met that matches it.
int groupOf(int kind, std::vector<int>& groupKinds) {
    for (std::size_t g = 0; g < groupKinds.size(); ++g)
        if (kindsMatch(groupKinds[g], kind)) return static_cast<int>(g);
    groupKinds.push_back(kind);
    return static_cast<int>(groupKinds.size()) - 1;
}

// The tiles that are not gone, indexed in order; at most MAX_SOLVER_TILES.
Position positionOf(const std::vector<const Tile*>& alive) {
    std::vector<Slot> slots;
    for (const Tile* t : alive) slots.push_back({t->x, t->y, t->z});
    const NeighbourTable table = buildNeighbourTable(slots);
    Position position;
    std::vector<int> groupKinds;
    for (std::size_t i = 0; i < alive.size(); ++i) {
        const SlotNeighbours& n = table[i];
        const int group = groupOf(alive[i]->kind, groupKinds);
        const int weight = WEIGHT_Z * alive[i]->z + static_cast<int>(n.below.size() + n.left.size() + n.right.size());
        position.tiles.push_back({setOf(n.above), setOf(n.left), setOf(n.right), group, weight});
        if (position.groups.size() == static_cast<std::size_t>(group)) position.groups.emplace_back();
        position.groups[static_cast<std::size_t>(group)].add(static_cast<int>(i));
    }
    return position;
}

// Every match keeps the parity of each group, so a group with an odd count
// can never be cleared.
bool someGroupOdd(const Position& position) {
    return std::any_of(position.groups.begin(), position.groups.end(),
                       [](const TileSet& group) { return group.count() % 2 != 0; });
}

// Depth-first search over removals. It keeps the positions it has proved
// dead and reduces each position by removals that never lose first: a group
// whose alive tiles are all free at once is taken away whole (any clearing
// order can take those pairs first, because removing tiles never blocks
// another). The last two of a group, both free, are that rule's smallest case.
//
// The search runs in passes of growing length, each trying the moves in
// another order, so that one early wrong turn does not hold the whole
// budget; positions proved dead stay proved from pass to pass. Its path is
// kept on a stack of its own, so that it can stop after any number of
// positions and go on later exactly where it stopped.
class Search {
public:
    Search(const Position& position, const TileSet& all, std::int64_t budget)
        : position_(position), all_(all), budget_(budget) {}

    // Searches until the answer is known or `positions` more positions have
    // been visited; the answer, or none yet.
    std::optional<Solvability> advance(std::int64_t positions) {
        const std::int64_t stopAt = visited_ + positions;
        if (path_.empty())
            if (const std::optional<Solvability> answer = beginPass()) return answer;
        while (!path_.empty()) {
            Step& step = path_.back();
            if (step.next == step.moves.size()) {
                dead_.insert(step.alive);
                path_.pop_back();
                continue;
            }
            if (visited_ >= stopAt) return std::nullopt;
            TileSet next = step.alive;
            next.remove(step.moves[step.next].first);
            next.remove(step.moves[step.next].second);
            ++step.next;
            if (const std::optional<Solvability> answer = enter(next)) return answer;
        }
        return Solvability::NotClearable;
    }

    std::int64_t visited() const { return visited_; }

private:
    // A position on the search's path, with its moves and the next to try.
    struct Step {
        TileSet alive;
        std::vector<Move> moves;
        std::size_t next = 0;
    };

    // What entering a position settled: the answer, a pass that ended
    // (the next one has begun), or nothing (searched below, or dead).
    enum class Entered { Searching, Dead, Cleared, PassOver };

    const Position& position_;
    const TileSet all_;
    const std::int64_t budget_;
    std::int64_t visited_ = 0;
    std::int64_t passLength_ = FIRST_PASS_LENGTH;
    std::int64_t passEnd_ = 0;
    std::uint64_t pass_ = 0;
    std::vector<Step> path_;
    std::unordered_set<TileSet, TileSetHash> dead_;

    // Starts a pass from the whole position; its answer when that settles it.
    std::optional<Solvability> beginPass() {
        passEnd_ = std::min(budget_, visited_ + passLength_);
        return enter(all_);
    }

    // Steps onto a position; the answer once the whole search is settled.
    std::optional<Solvability> enter(const TileSet& position) {
        switch (step(position)) {
            case Entered::Cleared: return Solvability::Clearable;
            case Entered::Dead:
                if (path_.empty()) return Solvability::NotClearable;
                return std::nullopt;
            case Entered::PassOver: return nextPass();
            case Entered::Searching: return std::nullopt;
        }
        return std::nullopt;
    }

    Entered step(const TileSet& position) {
        const auto [alive, free] = reduced(position);
        if (alive.empty()) return Entered::Cleared;
        if (hopeless(alive) || dead_.count(alive) != 0) return Entered::Dead;
        if (visited_ >= passEnd_) return Entered::PassOver;
        ++visited_;
        path_.push_back({alive, moves(free)});
        return Entered::Searching;
    }

    // A pass that ran out of length gives way to a longer one, in another
    // order, while budget is left.
    std::optional<Solvability> nextPass() {
        path_.clear();
        ++pass_;
        passLength_ *= 2;
        if (visited_ >= budget_) return Solvability::Unknown;
        return beginPass();
    }

    bool isFree(int i, const TileSet& alive) const {
        const SolverTile& t = position_.tiles[static_cast<std::size_t>(i)];
        return !t.above.meets(alive) && !(t.left.meets(alive) && t.right.meets(alive));
    }

    TileSet freeTiles(const TileSet& alive) const {
        TileSet free;
        alive.forEach([&](int i) {
            if (isFree(i, alive)) free.add(i);
        });
        return free;
    }

    // The alive tiles after the safe removals, and which of them are free.
    // Tiles free now stay free as others go, so one free set serves a pass.
    std::pair<TileSet, TileSet> reduced(TileSet alive) const {
        for (;;) {
            const TileSet free = freeTiles(alive);
            bool removed = false;
            for (const TileSet& group : position_.groups) {
                const TileSet left = alive & group;
                if (left.empty() || !(left.without(free)).empty()) continue;
                alive = alive.without(left);
                removed = true;
            }
            if (!removed) return {alive, free};
        }
    }

    // The alive tiles that must go before tile i: those lying on it, and
    // those lying on them.
    TileSet above(int i, const TileSet& alive) const {
        TileSet reached;
        for (TileSet layer = tile(i).above & alive; !layer.empty();) {
            reached = reached | layer;
            TileSet next;
            layer.forEach([&](int k) { next = next | tile(k).above; });
            layer = (next & alive).without(reached);
        }
        return reached;
    }

    // The last two tiles of a group must go together. A pair waits for
    // another when a tile of the other lies, directly or through other tiles,
    // on one of its own; when pairs wait for each other in a ring, none of
    // them can ever go. The smallest ring is a pair stacked on itself.
    bool hopeless(const TileSet& alive) const {
        std::vector<TileSet> pairs;
        std::vector<TileSet> waitsFor;
        for (const TileSet& group : position_.groups) {
            const TileSet left = alive & group;
            if (left.count() != 2) continue;
            pairs.push_back(left);
            waitsFor.emplace_back();
            left.forEach([&](int i) { waitsFor.back() = waitsFor.back() | above(i, alive); });
        }
        return !withoutFreeOfRings(pairs, waitsFor).empty();
    }

    // Takes away the pairs that wait for none of the others left, as long as
    // there are some: what stays is in a ring or waits for one.
    static std::vector<TileSet> withoutFreeOfRings(std::vector<TileSet> pairs, std::vector<TileSet> waitsFor) {
        for (bool removed = true; removed;) {
            removed = false;
            TileSet waiting;
            for (const TileSet& pair : pairs) waiting = waiting | pair;
            for (std::size_t p = pairs.size(); p-- > 0;) {
                if (waitsFor[p].meets(waiting)) continue;
                pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(p));
                waitsFor.erase(waitsFor.begin() + static_cast<std::ptrdiff_t>(p));
                removed = true;
            }
        }
        return pairs;
    }

    std::vector<Move> moves(const TileSet& freeNow) const {
        std::vector<int> free;
        freeNow.forEach([&free](int i) { free.push_back(i); });
        std::vector<Move> moves;
        for (std::size_t a = 0; a < free.size(); ++a)
            for (std::size_t b = a + 1; b < free.size(); ++b)
                if (tile(free[a]).group == tile(free[b]).group)
                    moves.push_back({free[a], free[b], weight(free[a]) + weight(free[b])});
        std::stable_sort(moves.begin(), moves.end(), [](const Move& x, const Move& y) { return x.weight > y.weight; });
        return moves;
    }

    // After the first pass a little noise, different in each pass, reorders
    // moves of close weights.
    int weight(int i) const {
        const int noise =
            pass_ == 0
                ? 0
                : static_cast<int>(scrambled(pass_ * TileSet::CAPACITY + static_cast<std::uint64_t>(i)) % NOISE_SPAN);
        return WEIGHT_SCALE * tile(i).weight + noise;
    }

    const SolverTile& tile(int i) const { return position_.tiles[static_cast<std::size_t>(i)]; }
};

}  // namespace

namespace {

std::vector<const Tile*> aliveOf(std::span<const Tile> tiles) {
    std::vector<const Tile*> alive;
    for (const Tile& t : tiles)
        if (!t.gone) alive.push_back(&t);
    return alive;
}

TileSet firstTiles(std::size_t count) {
    TileSet all;
    for (std::size_t i = 0; i < count; ++i) all.add(static_cast<int>(i));
    return all;
}

}  // namespace

// A position too large for the solver, or with a group held an odd number
// of times, is answered before any search starts.
struct SolverJob::State {
    State(const std::vector<const Tile*>& alive, std::int64_t budget)
        : position(positionOf(alive)), search(position, firstTiles(alive.size()), budget) {}

    Position position;
    Search search;
};

SolverJob::SolverJob(std::span<const Tile> tiles, std::int64_t budget) {
    const std::vector<const Tile*> alive = aliveOf(tiles);
    if (alive.size() > static_cast<std::size_t>(MAX_SOLVER_TILES)) {
        answer_ = Solvability::Unknown;
        return;
    }
    state_ = std::make_unique<State>(alive, budget);
    if (someGroupOdd(state_->position)) answer_ = Solvability::NotClearable;
}

SolverJob::~SolverJob() = default;
SolverJob::SolverJob(SolverJob&&) noexcept = default;
SolverJob& SolverJob::operator=(SolverJob&&) noexcept = default;

std::optional<Solvability> SolverJob::step(std::int64_t positions) {
    if (!answer_) answer_ = state_->search.advance(std::max<std::int64_t>(positions, 1));
    return answer_;
}

std::int64_t SolverJob::visited() const { return state_ ? state_->search.visited() : 0; }

SolveResult solve(std::span<const Tile> tiles, std::int64_t budget) {
    const std::vector<const Tile*> alive = aliveOf(tiles);
    if (alive.size() > static_cast<std::size_t>(MAX_SOLVER_TILES)) return {Solvability::Unknown, 0};
    const Position position = positionOf(alive);
    if (someGroupOdd(position)) return {Solvability::NotClearable, 0};
    Search search(position, firstTiles(alive.size()), budget);
    std::optional<Solvability> answer;
    while (!answer) answer = search.advance(std::max<std::int64_t>(budget, 1));
    return {*answer, search.visited()};
}

SolveResult solve(const Board& board, std::int64_t budget) { return solve(board.tiles(), budget); }

}  // namespace tessmoor
