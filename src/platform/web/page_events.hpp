#pragma once

#include <functional>
#include <string_view>

#include "page.hpp"

// The browser's events, handed to compiled code: each listener is registered
// on the script side with a number, and calls back through an export with it.
namespace tessmoor::platform::web::events {

void whenFontLoaded(std::string_view font, std::function<void()> then);
// Presses inside the element on anything carrying an action word (data-act).
void onActionClick(std::string_view elementId, std::function<void(const ActionClick&)> handler);
// Presses anywhere in the document on anything carrying `attribute`, whose
// value is the action word.
void onAttributeClick(std::string_view attribute, std::function<void(const ActionClick&)> handler);
void onPointerDown(std::string_view elementId, std::function<void(double, double)> handler);
// Moves of a mouse (not of a finger or pen) over the element.
void onMouseMove(std::string_view elementId, std::function<void(double, double)> handler);
void onKeyDown(std::function<bool(const KeyPress&)> handler);
void onAnyInput(std::function<void()> handler);
void onHidden(std::function<void()> handler);
void registerWorker(std::string_view script);
// Keeps a handler that the script side calls by the number given back,
// until it is forgotten.
int keep(std::function<void()> handler);
void forget(int id);

}  // namespace tessmoor::platform::web::events
