#include "autoplay_positions.hpp"

#include <memory>
#include <utility>

#include "autoplay.hpp"
#include "levels.hpp"

namespace tessmoor {

// The autoplayer draws its noise while it scores the pairs of a position,
// so the first draw after the alive count or the shuffle count changed shows
// the position its last move or shuffle made.
std::vector<std::vector<Tile>> autoplayPositions(int level) {
    const LevelDef def = levelDef(level);
    Board board(*def.layout, def.seed, def.kinds);
    std::vector<std::vector<Tile>> positions;
    auto rng = std::make_shared<Rng>(static_cast<std::uint32_t>(level));
    std::pair<std::size_t, int> seen{0, -1};
    const auto keep = [&] {
        const std::pair<std::size_t, int> now{board.alive().size(), board.shuffles()};
        if (now != seen) positions.push_back(board.tiles());
        seen = now;
    };
    botPlay(board, [&] {
        keep();
        return rng->next();
    });
    keep();
    return positions;
}

}  // namespace tessmoor
