// The page's entry: the game on the browser's platform.
#include "game_app.hpp"
#include "web/web_clock.hpp"
#include "web/web_page.hpp"
#include "web/web_store.hpp"

int main() {
    // The page lives until it is closed, and so do these.
    static tessmoor::platform::web::WebPage page;
    static tessmoor::platform::web::WebClock clock;
    static tessmoor::platform::web::WebStore store;
    static tessmoor::app::GameApp game({page, clock, store});
    game.start();
    return 0;
}
