#pragma once

#include <functional>

#include "board.hpp"

namespace tessmoor {

struct BotResult {
    bool won;
    int shuffles;
    int left;
};

// Numbers in [0, 1); an empty source means the platform's unseeded one.
using RandomSource = std::function<double()>;

// Plays the board in place: the best-scoring pair each pass, a shuffle when
// stuck (at most six on a fresh board, none after one that failed), at most
// 400 passes.
BotResult botPlay(Board& board, RandomSource random = {});

}  // namespace tessmoor
