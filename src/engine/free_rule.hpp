#pragma once

#include <cstdlib>

#include "tile.hpp"

namespace tessmoor {

// Judges one tile against the others of a set, one at a time: covered by any
// tile of the layer directly above that overlaps it, or held on both sides by
// tiles exactly one tile width away in its own row.
class FreeJudge {
public:
    explicit FreeJudge(const Tile& tile) : tile_(tile) {}

    void see(const Tile& other) {
        if (&other == &tile_ || covered_) return;
        const bool rowsOverlap = std::abs(other.y - tile_.y) < 2;
        if (other.z == tile_.z + 1 && rowsOverlap && std::abs(other.x - tile_.x) < 2) {
            covered_ = true;
        } else if (other.z == tile_.z && rowsOverlap) {
            if (other.x == tile_.x - 2) leftTaken_ = true;
            if (other.x == tile_.x + 2) rightTaken_ = true;
        }
    }

    bool decided() const { return covered_; }
    bool free() const { return !covered_ && !(leftTaken_ && rightTaken_); }

private:
    const Tile& tile_;
    bool covered_ = false;
    bool leftTaken_ = false;
    bool rightTaken_ = false;
};

}  // namespace tessmoor
