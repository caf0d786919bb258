#pragma once

#include "game_app.hpp"

namespace tessmoor::app {

// Publishes window.tmBench with the drawing operations the browser
// benchmark times: an ordinary frame, a frame of a game in progress, a frame
// that redraws the whole board layer, a full build of the tile faces, the
// searches behind Hint and Shuffle, and the solver's.
void publishBenchmarks(GameApp& game);

}  // namespace tessmoor::app
