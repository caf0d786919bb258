/*
 * Builds the pause dialog as fixed markup, a heading over three buttons; each button's action word
 * says what a press asks for, with no argument needed.
 */
#include "markup_parts.hpp"
#include "screen_markup.hpp"

namespace tessmoor::app {

using namespace markup;

std::string pauseScreen() {
    return screen("modal-screen", "<h1>Paused</h1>" +
                                      button({.classes = "btn big primary", .act = "close", .markup = "Keep playing"}) +
                                      button({.classes = "btn", .act = "restart", .markup = "Restart board"}) +
                                      button({.classes = "btn ghost", .act = "menu", .markup = "Main menu"}));
}

}  // namespace tessmoor::app
