// The page's entry: the game on the browser's platform.
#include <emscripten/val.h>

#include "build_settings.hpp"
#include "common/query_text.hpp"
#include "game_app.hpp"
#include "platform_detection.hpp"
#include "web/web_audio.hpp"
#include "web/web_clock.hpp"
#include "web/web_http.hpp"
#include "web/web_meta_page.hpp"
#include "web/web_outside.hpp"
#include "web/web_overlay_page.hpp"
#include "web/web_page.hpp"
#include "web/web_random.hpp"
#include "update_routine.hpp"
#include "web/web_store.hpp"
#include "web/web_updater_client.hpp"
#include "web_benchmarks.hpp"
#include "web_debug_hook.hpp"
#include "web_meta_hook.hpp"

namespace {

using emscripten::val;
using namespace tessmoor;

// Where the page runs, from the shell's bridge, the page's address and a
// mobile shell's report.
std::string pagePlatform() {
    // The bridge objects read here are set by the shells; in a plain browser tab they are
    // undefined, and the result then rests on the address alone.
    const val window = val::global("window");
    const val location = window["location"];
    const val mobileShell = window["Capacitor"];
    // Calling a method on an undefined or null value would throw in JavaScript, so both are ruled
    // out before isNativePlatform is asked.
    const bool mobileNative = mobileShell.isUndefined() || mobileShell.isNull()
                                  ? false
                                  : mobileShell.call<val>("isNativePlatform").as<bool>();
    // Only the presence of the desktop bridge counts here, not what it holds. The port is read as
    // text, since the browser gives an empty string when the address names none.
    return std::string(
        app::detectPlatform(!window["__TESSMOOR__"].isUndefined(), location["hostname"].as<std::string>(),
                            location["protocol"].as<std::string>(), location["port"].as<std::string>(), mobileNative));
}

// The game service: the one the desktop shell names through its bridge,
// else the one this page was built for.
std::string configuredServiceBase() {
    const val bridge = val::global("window")["__TESSMOOR__"];
    // The bridge is tested first because reading a property of undefined throws. A serviceBase
    // that is not a string is passed over in favour of the built-in one.
    if (!bridge.isUndefined() && bridge["serviceBase"].isString()) return bridge["serviceBase"].as<std::string>();
    return std::string(shell::SERVICE_BASE);
}

}  // namespace

// Each static is built when control reaches it, so the order of the declarations matters: whatever
// a later one takes must stand above it.
int main() {
    // The page lives until it is closed, and so do these.
    static platform::web::WebPage page;
    static platform::web::WebClock clock;
    static platform::web::WebStore store;
    static platform::web::WebAudio audio;
    // Static, so that the update function below can use it without a capture, long after main has
    // returned.
    static const std::string platformWord = pagePlatform();
    static const std::string requestBase(app::serviceBase(platformWord, configuredServiceBase()));
    static platform::web::WebHttp http(requestBase);
    static platform::web::WebMetaPage metaPage;
    static platform::web::WebOverlayPage overlayPage;
    static platform::web::WebOutside outside;
    const std::string pageOrigin = val::global("location")["origin"].as<std::string>();
    // An empty requestBase is replaced by the page's own origin for the layer, while http above is
    // given the empty text itself.
    static meta::LayerPorts metaLayer{metaPage,
                                      overlayPage,
                                      http,
                                      outside,
                                      platform::web::browserSecureBytes,
                                      {requestBase.empty() ? pageOrigin : requestBase, std::string(shell::MAKER_SITE),
                                       std::string(shell::SHARE_ADDRESS), platformWord},
                                      app::publishMetaHook,
                                      [](meta::UpdateCheck check) {
                                          // Built at the first update check and kept for later
                                          // ones, so a session without a check makes no updater.
                                          static platform::web::WebUpdaterClient updater;
                                          app::runUpdate(platformWord, updater, std::move(check));
                                      }};
    static app::GameApp game(
        {page, clock, store, audio, platform::web::browserRandom, std::string(shell::MAKER_SITE), &metaLayer});
    game.start();
    // This hook and the benchmarks are published once start() has returned, so a script that finds
    // them does not meet a game that was never started.
    if (game.debug()) app::publishDebugHook(game);
    // Only the presence of the parameter counts: "?bench" and "?bench=0" both publish, because a
    // found name gives a value even when that value is empty.
    if (query_text::queryParameter(page.queryText(), "bench")) app::publishBenchmarks(game);
    return 0;
}
