// The page's entry: the game on the browser's platform.
#include "game_app.hpp"
#include "query_text.hpp"
#include "web/web_audio.hpp"
#include "web/web_clock.hpp"
#include "web/web_page.hpp"
#include "web/web_random.hpp"
#include "web/web_store.hpp"
#include "web_benchmarks.hpp"

int main() {
    // The page lives until it is closed, and so do these.
    static tessmoor::platform::web::WebPage page;
    static tessmoor::platform::web::WebClock clock;
    static tessmoor::platform::web::WebStore store;
    static tessmoor::platform::web::WebAudio audio;
    static tessmoor::app::GameApp game({page, clock, store, audio, tessmoor::platform::web::browserRandom});
    game.start();
    if (tessmoor::app::queryParameter(page.queryText(), "bench")) tessmoor::app::publishBenchmarks(game);
    return 0;
}
