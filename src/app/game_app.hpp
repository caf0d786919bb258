#pragma once

#include <memory>

#include <functional>

#include "audio.hpp"
#include "board.hpp"
#include "board_view.hpp"
#include "canvas.hpp"
#include "clock.hpp"
#include "page.hpp"
#include "sound_engine.hpp"
#include "store.hpp"
#include "tile_art.hpp"

namespace tessmoor::app {

// The platform as the game sees it.
struct Ports {
    platform::Page& page;
    platform::Clock& clock;
    platform::Store& store;
    platform::Audio& audio;
    std::function<double()> random;  // unseeded, in [0, 1)
};

// The one page-level object: it owns the sound, sizes the board canvas to
// the window at the device pixel ratio, shows a demonstration board behind
// the menus, runs the frame loop and fades the splash.
class GameApp {
public:
    explicit GameApp(Ports ports);

    void start();
    void resize();
    void frame(double timestampMs);
    // Hands the view the theme and rebuilds the tile faces for it.
    void applyTheme();

    double width() const { return width_; }
    double height() const { return height_; }
    double ratio() const { return ratio_; }
    bool debug() const { return debug_; }
    view::BoardView& view() { return view_; }
    view::TileArt& art() { return art_; }
    SoundEngine& sound() { return sound_; }
    platform::Canvas& context() { return canvas_.context(); }

private:
    bool readDebugFlag();
    void scheduleSplash();
    void requestFrame();
    void repaintLettering();

    Ports ports_;
    SoundEngine sound_;
    platform::Image& canvas_;
    view::TileArt art_;
    view::BoardView view_;
    view::Theme theme_;
    std::unique_ptr<Board> demoBoard_;
    double width_ = 0;
    double height_ = 0;
    double ratio_ = 1;
    double lastFrameMs_ = 0;
    bool debug_ = false;
};

inline constexpr const char* DEBUG_KEY = "tessmoor.debug";
inline constexpr double MAX_PIXEL_RATIO = 2;
inline constexpr double MAX_FRAME_SECONDS = 0.1;

// The drawing ratio: the device pixel ratio capped at 2, 1 when it has none.
double drawingRatio(double devicePixelRatio);

}  // namespace tessmoor::app
