#pragma once

#include <webkit2/webkit2.h>

#include "desktop/url_opening.hpp"

namespace tessmoor::shell {

// Keeps the window on the game's own page: a navigation or new window to
// any other address is cancelled (web, mail and phone addresses go to
// `opener` instead), no download ever starts, and the web view's context
// menu offers only the editing commands of text fields.
void guardWebView(WebKitWebView* view, UrlOpener& opener);

}  // namespace tessmoor::shell
