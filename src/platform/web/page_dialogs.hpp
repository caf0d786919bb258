#pragma once

#include <functional>
#include <string_view>

// Modal dialogs in the browser's page: what each took out of reach, the
// control to give the keyboard back to, and the keys that stay inside.
namespace tessmoor::platform::web::dialogs {

void open(std::string_view elementId, std::function<void()> onEscape);
void keepFocus(std::string_view elementId);
void close(std::string_view elementId);
bool anyOpen();

}  // namespace tessmoor::platform::web::dialogs
