#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "audio.hpp"
#include "board.hpp"
#include "board_view.hpp"
#include "canvas.hpp"
#include "clock.hpp"
#include "effective_theme.hpp"
#include "game_flow.hpp"
#include "keyboard_play.hpp"
#include "meta_layer.hpp"
#include "page.hpp"
#include "pick_cursor.hpp"
#include "save_data.hpp"
#include "screens.hpp"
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
    std::string makerSite;
    meta::LayerPorts* metaLayer = nullptr;  // none: the game runs without the meta layer
};

// The one page-level object: it starts the game in a fixed order, owns the
// sound, the board view, the progress record, the screens and the game
// flow, runs the frame loop, and turns presses on the board and keys into
// moves, the same moves from the pointer and from the keyboard.
class GameApp {
public:
    explicit GameApp(Ports ports);

    void start();
    void resize();
    void frame(double timestampMs);
    // Asks for a display frame: something the board or the heads-up display
    // shows may be about to change. Call it before the change, so that the
    // time the loop slept counts for the board as it was.
    void wake();
    // The saved theme merged with the equipped looks, handed to the view.
    void applyTheme();

    double width() const { return width_; }
    double height() const { return height_; }
    double ratio() const { return ratio_; }
    bool debug() const { return debug_; }
    view::BoardView& view() { return view_; }
    view::TileArt& art() { return art_; }
    SoundEngine& sound() { return sound_; }
    SaveData& save() { return save_; }
    GameFlow& flow() { return flow_; }
    Screens& screens() { return screens_; }
    platform::Canvas& context() { return canvas_.context(); }
    // The centre of a tile's face in page units.
    view::Point tilePoint(const Tile& tile) const;

private:
    void installInput();
    void onBoardPress(double x, double y);
    void pointAt(double x, double y);
    void pressOnBoard(Board& board, const Tile& tile);
    void pressTile(Board& board, const Tile& tile);
    bool onKey(const platform::KeyPress& key);
    void applyLook(const std::string& slot, const meta::LookItem* item);
    WornLooks wornLooks() const;
    void onMetaClose();
    void layoutView();
    bool readDebugFlag();
    void scheduleSplash();
    Board* timedBoard() const;
    Board* boardInReach() const;
    void sleep();
    void repaintLettering();

    Ports ports_;
    SoundEngine sound_;
    meta::MetaLayer meta_;
    platform::Image& canvas_;
    view::TileArt art_;
    view::BoardView view_;
    SaveData save_;
    std::optional<meta::LookItem> tileLook_;
    std::optional<meta::LookItem> tableLook_;
    GameFlow flow_;
    Screens screens_;
    KeyboardPlay keyboard_;
    PickCursor cursor_;
    std::unique_ptr<Board> demoBoard_;
    double width_ = 0;
    double height_ = 0;
    double ratio_ = 1;
    double lastFrameMs_ = 0;
    bool awake_ = false;                // a display frame is on its way
    platform::TimerId clockTimer_ = 0;  // wakes a sleeping loop when the clock shows the next second
    bool debug_ = false;
};

inline constexpr const char* DEBUG_KEY = "tessmoor.debug";
inline constexpr double MAX_PIXEL_RATIO = 2;
inline constexpr double MAX_FRAME_SECONDS = 0.1;

// The drawing ratio: the device pixel ratio capped at 2, 1 when it has none.
double drawingRatio(double devicePixelRatio);

}  // namespace tessmoor::app
