#pragma once

#include "game_app.hpp"

namespace tessmoor::app {

// Publishes window.tm for debugging and for the browser tests: the current
// board and its tiles, where a tile's face is, and the game's entry points.
void publishDebugHook(GameApp& game);

}  // namespace tessmoor::app
