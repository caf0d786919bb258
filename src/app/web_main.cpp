// The page's entry: the game on the browser's platform.
#include "build_settings.hpp"
#include "game_app.hpp"
#include "common/query_text.hpp"
#include "web/web_audio.hpp"
#include "web/web_clock.hpp"
#include "web/web_page.hpp"
#include "web/web_random.hpp"
#include "web/web_store.hpp"
#include "web_benchmarks.hpp"
#include "web_debug_hook.hpp"

int main() {
    using namespace tessmoor;
    // The page lives until it is closed, and so do these.
    static platform::web::WebPage page;
    static platform::web::WebClock clock;
    static platform::web::WebStore store;
    static platform::web::WebAudio audio;
    static app::GameApp game({page, clock, store, audio, platform::web::browserRandom, std::string(shell::MAKER_SITE)});
    game.start();
    if (game.debug()) app::publishDebugHook(game);
    if (query_text::queryParameter(page.queryText(), "bench")) app::publishBenchmarks(game);
    return 0;
}
