#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "desktop/gtk/page_scheme.hpp"
#include "desktop/gtk/script_bridge.hpp"
#include "desktop/gpu_compositing.hpp"
#include "desktop/shell_config.hpp"
#include "desktop/url_opening.hpp"

namespace tessmoor::shell {

// What the page's web view is made of.
struct WebViewParts {
    const ShellConfig& config;
    std::string dataFolder;  // where the web view keeps the page's stored data
    PageScheme& pageScheme;
    ScriptBridge& bridge;
    UrlOpener& opener;        // for addresses the page tries to go to
    Compositing compositing;  // on the GPU or never (gpu_compositing.hpp)
};

// The web view of window "main": its own web context keeping its data in
// the data folder, the page origin's scheme, the bridge and the click
// handler placed in the game's page before its scripts, media allowed to
// start without a gesture, compositing as chosen, the window's background
// until the page paints,
// dropped files kept from the page, no developer tools, and nothing but
// the game's page ever shown (navigation_guard.hpp).
WebKitWebView* createWebView(const WebViewParts& parts);

}  // namespace tessmoor::shell
