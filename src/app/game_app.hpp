#pragma once

#include "canvas.hpp"
#include "clock.hpp"
#include "page.hpp"
#include "store.hpp"
#include "table_background.hpp"

namespace tessmoor::app {

// The platform as the game sees it.
struct Ports {
    platform::Page& page;
    platform::Clock& clock;
    platform::Store& store;
};

// The one page-level object: it sizes the board canvas to the window at the
// device pixel ratio, runs the frame loop and fades the splash.
class GameApp {
public:
    explicit GameApp(Ports ports);

    void start();
    void resize();
    void frame(double timestampMs);

    double width() const { return width_; }
    double height() const { return height_; }
    double ratio() const { return ratio_; }
    bool debug() const { return debug_; }

private:
    bool readDebugFlag();
    void scheduleSplash();
    void requestFrame();

    Ports ports_;
    platform::Image& canvas_;
    view::TableBackground background_;
    const view::Theme* theme_;
    double width_ = 0;
    double height_ = 0;
    double ratio_ = 1;
    bool debug_ = false;
};

inline constexpr const char* DEBUG_KEY = "tessmoor.debug";
inline constexpr double MAX_PIXEL_RATIO = 2;

// The drawing ratio: the device pixel ratio capped at 2, 1 when it has none.
double drawingRatio(double devicePixelRatio);

}  // namespace tessmoor::app
