// Writing a game in progress out and taking a stored one back in. A stored
// record comes from outside, so it is checked against the board before any
// of it is taken over.
#include <array>

#include "board.hpp"
#include "tile_kinds.hpp"

namespace tessmoor {

namespace {

constexpr int MAX_COUNT = 1000000;        // shuffles or hints: far beyond any game
constexpr double MAX_PLAY_SECONDS = 1e8;  // more than three years

bool sameSlot(const Tile& a, const Tile& b) { return a.id == b.id && a.x == b.x && a.y == b.y && a.z == b.z; }

bool tilesFit(const std::vector<Tile>& stored, const std::vector<Tile>& dealt) {
    if (stored.size() != dealt.size()) return false;
    for (std::size_t i = 0; i < stored.size(); ++i)
        if (!sameSlot(stored[i], dealt[i]) || !isKindId(stored[i].kind)) return false;
    return true;
}

// Undoing the history must give back matching pairs: each pair names two
// different gone tiles whose kinds match, and no tile is named twice.
bool historyFits(const std::vector<IdPair>& hist, const std::vector<Tile>& stored) {
    std::vector<bool> named(stored.size(), false);
    const auto nameGoneTile = [&](int id) -> const Tile* {
        if (id < 0 || static_cast<std::size_t>(id) >= stored.size()) return nullptr;
        const auto i = static_cast<std::size_t>(id);
        if (!stored[i].gone || named[i]) return nullptr;
        named[i] = true;
        return &stored[i];
    };
    for (const IdPair& pair : hist) {
        const Tile* first = nameGoneTile(pair[0]);
        const Tile* second = nameGoneTile(pair[1]);
        if (!first || !second || !kindsMatch(first->kind, second->kind)) return false;
    }
    return true;
}

// Counters and clock within what a game can reach, so that counting on and
// rounding the clock to whole seconds stay defined.
bool countersFit(const RunSnapshot& run) {
    const auto countFits = [](int count) { return count >= 0 && count <= MAX_COUNT; };
    // The comparisons are false for a time that is not a number.
    const bool timeFits = run.time >= 0 && run.time <= MAX_PLAY_SECONDS;
    return countFits(run.shuffles) && countFits(run.hints) && timeFits;
}

// The alive tiles must split into matching pairs, as after every deal and
// move; a shuffle depends on it.
bool aliveKindsPairUp(const std::vector<Tile>& stored) {
    std::array<int, KIND_COUNT> counts{};
    for (const Tile& t : stored) {
        if (t.gone) continue;
        const int matchClass = t.kind >= FIRST_SEASON ? FIRST_SEASON : t.kind >= FIRST_FLOWER ? FIRST_FLOWER : t.kind;
        ++counts[static_cast<std::size_t>(matchClass)];
    }
    for (int count : counts)
        if (count % 2 != 0) return false;
    return true;
}

}  // namespace

RunSnapshot Board::snapshot() const {
    return {1, std::string(layout->id), seed, tiles_, hist_, time_, shuffles_, hints_, level, daily};
}

bool Board::restore(const RunSnapshot& run) {
    if (!tilesFit(run.tiles, tiles_) || !historyFits(run.hist, run.tiles) || !aliveKindsPairUp(run.tiles) ||
        !countersFit(run))
        return false;
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        tiles_[i].kind = run.tiles[i].kind;
        tiles_[i].gone = run.tiles[i].gone;
    }
    hist_ = run.hist;
    time_ = run.time;
    shuffles_ = run.shuffles;
    hints_ = run.hints;
    level = run.level;
    daily = run.daily;
    return true;
}

}  // namespace tessmoor
