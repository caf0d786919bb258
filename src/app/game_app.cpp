#include "game_app.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "announcements.hpp"
#include "effective_theme.hpp"
#include "look_slots.hpp"
#include "offline_worker.hpp"
#include "rounding.hpp"
#include "version.hpp"

namespace tessmoor::app {

namespace {

constexpr const char* GAME_ID = "tessmoor";
constexpr const char* SPLASH_ID = "splash";
constexpr double SPLASH_FADE_MS = 1300;
constexpr double SPLASH_GONE_MS = 1800;
constexpr double DEBUG_SPLASH_FADE_MS = 0;
constexpr double DEBUG_SPLASH_GONE_MS = 50;
constexpr double AUTO_DAILY_MS = 1900;
constexpr double MESSAGE_GAP = 8;  // between a message under the top bar and the board

// The board shown behind the menus until the first game starts.
constexpr std::size_t DEMO_LAYOUT = 3;
constexpr std::uint32_t DEMO_SEED = 99;
constexpr int DEMO_KINDS = 34;

// Whether a size in page units covers at least one pixel each way.
bool hasPixels(double width, double height, double ratio) {
    return view::nearestInteger(width * ratio) >= 1 && view::nearestInteger(height * ratio) >= 1;
}

}  // namespace

double drawingRatio(double devicePixelRatio) {
    if (!(devicePixelRatio > 0)) return 1;
    return std::min(MAX_PIXEL_RATIO, devicePixelRatio);
}

// Members are created in the order the game starts: sound first, then the
// meta layer, the canvas and the view, the progress record, the flow and the
// screens.
GameApp::GameApp(Ports ports)
    : ports_(std::move(ports)), sound_(ports_.audio, ports_.clock, ports_.random), canvas_(ports_.page.canvas("game")),
      art_(ports_.page), view_(ports_.page, art_), save_(loadSave(ports_.store)),
      flow_({save_, view_, sound_, ports_.store, ports_.clock, meta_, [this] { applyTheme(); },
             [this] {
                 wake();
                 layoutView();
             }}),
      screens_(save_, flow_,
               {ports_.page, ports_.clock, sound_, ports_.makerSite, [this] { return meta_.menuHtml(); },
                [this] { wake(); }, [this] { return wornLooks(); }}),
      keyboard_(view_, {[this](Board& board, const Tile& tile) { pressOnBoard(board, tile); },
                        [this](std::string_view text) { screens_.announce(text); }}),
      cursor_(ports_.page) {
    flow_.attach(screens_);
}

void GameApp::start() {
    ports_.page.onAnyInput([this] {
        wake();
        sound_.unlock();
    });
    ports_.page.onResize([this] {
        wake();
        resize();
    });
    applyTheme();
    resize();
    sound_.setSound(save_.settings.sound);
    sound_.setMusic(save_.settings.music);
    installInput();
    lastFrameMs_ = ports_.clock.nowMs();
    demoBoard_ = std::make_unique<Board>(LAYOUTS[DEMO_LAYOUT], DEMO_SEED, DEMO_KINDS);
    view_.setBoard(demoBoard_.get());
    applyTheme();
    if (ports_.metaLayer)
        meta_.init({GAME_ID, GAME_ID, std::string(VERSION), LOOK_SLOTS,
                    [this](const std::string& slot, const meta::LookItem* item) { applyLook(slot, item); },
                    [this] { onMetaClose(); }},
                   {ports_.page, ports_.clock, ports_.store, ports_.random, *ports_.metaLayer});
    flow_.refreshSavedLabel();
    screens_.showMenu();
    wake();
    ports_.clock.setTimeout(AUTO_DAILY_MS, [this] {
        if (!flow_.board()) meta_.autoDaily();
    });
    if (registersOfflineWorker(ports_.page.protocol(), ports_.page.hostName()))
        ports_.page.registerWorker(OFFLINE_WORKER);
    debug_ = readDebugFlag();
    scheduleSplash();
    meta_.sayHello(GAME_ID);
    ports_.page.whenFontLoaded(view::LETTERING_FONT_PROBE, [this] { repaintLettering(); });
}

void GameApp::installInput() {
    ports_.page.onPointerDown("game", [this](double x, double y) { onBoardPress(x, y); });
    ports_.page.onMouseMove("game", [this](double x, double y) { pointAt(x, y); });
    ports_.page.onKeyDown([this](const platform::KeyPress& key) { return onKey(key); });
    ports_.page.onHidden([this] {
        wake();
        flow_.storeRun();
    });
}

void GameApp::applyTheme() {
    view_.setTheme(
        view::effectiveTheme(save_.theme, tileLook_ ? &*tileLook_ : nullptr, tableLook_ ? &*tableLook_ : nullptr));
    view_.setDimBlocked(save_.settings.dim);
    // Faces are sized for a board the view shows; before the first one they
    // would be sized for nothing, on the way to the menu.
    const view::ViewState& shown = view_.state();
    if (shown.b) art_.buildTiles(shown.tw * ratio_, shown.th * ratio_, shown.d * ratio_, shown.theme);
}

void GameApp::applyLook(const std::string& slot, const meta::LookItem* item) {
    std::optional<meta::LookItem> look;
    if (item) look = *item;
    wake();
    if (slot == "tiles")
        tileLook_ = look;
    else if (slot == "table")
        tableLook_ = look;
    applyTheme();
    layoutView();
}

WornLooks GameApp::wornLooks() const {
    const auto nameOf = [](const std::optional<meta::LookItem>& look) { return look ? look->name : std::string(); };
    return {nameOf(tileLook_), nameOf(tableLook_)};
}

void GameApp::onMetaClose() {
    if (flow_.board()) return;
    flow_.refreshSavedLabel();
    screens_.showMenu();
}

// A window without a pixel (minimised, or squeezed to a line) keeps the last
// size that had some: there is nothing to show in it, and a picture without
// pixels cannot be drawn.
void GameApp::resize() {
    const platform::WindowSize window = ports_.page.windowSize();
    const double ratio = drawingRatio(ports_.page.devicePixelRatio());
    if (!hasPixels(window.width, window.height, ratio)) return;
    width_ = window.width;
    height_ = window.height;
    ratio_ = ratio;
    // Kept when its size stays: the view draws only what changed, and a
    // resized canvas loses its picture, which happens only with a new size.
    canvas_.sizeFor(view::nearestInteger(width_ * ratio_), view::nearestInteger(height_ * ratio_));
    layoutView();
}

// The board fits below the top bar, and below any message hanging under it.
void GameApp::layoutView() {
    view_.keepBelow(screens_.messagesBottom() + MESSAGE_GAP);
    view_.layout(width_, height_, ratio_);
}

// A frame draws what changed and asks for the next one only while the view
// animates; otherwise the loop sleeps until something wakes it. A frame that
// fails leaves the loop asleep, ready for the next wake. Behind the main
// menu, which hides the board, nothing is drawn: the board, its faces and
// its pictures are made only once a screen shows them.
void GameApp::frame(double timestampMs) {
    awake_ = false;
    const double now = std::max(timestampMs, lastFrameMs_);
    const double dt = std::min((now - lastFrameMs_) / 1000, MAX_FRAME_SECONDS);
    lastFrameMs_ = now;
    if (Board* board = timedBoard()) board->tick(dt);
    if (screens_.coversBoard()) {
        view_.elapse(dt);
    } else if (hasPixels(width_, height_, ratio_)) {
        platform::Canvas& context = canvas_.context();
        context.scaleBy(ratio_);
        view_.render(context, dt);
    }
    if (Board* board = flow_.board()) screens_.updateHud(*board, flow_.target());
    if (view_.animating())
        wake();
    else
        sleep();
}

// A sleeping loop counts the time it slept in full, up to this moment: the
// cap on a frame's time is for stalls and hidden pages, not for frames the
// game chose not to draw. A hidden page wakes the loop, so that the time it
// stays hidden counts as one stalled frame.
void GameApp::wake() {
    if (awake_) return;
    awake_ = true;
    if (clockTimer_) ports_.clock.clearTimer(clockTimer_);
    clockTimer_ = 0;
    const double now = std::max(ports_.clock.nowMs(), lastFrameMs_);
    if (Board* board = timedBoard()) board->tick((now - lastFrameMs_) / 1000);
    lastFrameMs_ = now;
    ports_.clock.requestFrame([this](double timestampMs) { frame(timestampMs); });
}

// While the board's clock runs, the heads-up display shows it change once a
// second: a timer wakes the loop when it reaches the next whole second.
void GameApp::sleep() {
    const Board* board = timedBoard();
    if (!board || !board->clockRunning()) return;
    const double untilNextSecond = (std::floor(board->time()) + 1 - board->time()) * 1000;
    clockTimer_ = ports_.clock.setTimeout(untilNextSecond, [this] {
        clockTimer_ = 0;
        wake();
    });
}

// The board whose clock the frames advance: one in play, not behind the pause screen.
Board* GameApp::timedBoard() const {
    Board* board = flow_.playing();
    return board && !screens_.paused() ? board : nullptr;
}

// The board in play while no screen covers it: the board's keys reach it
// only then.
Board* GameApp::boardInReach() const { return screens_.showing() ? nullptr : flow_.playing(); }

// The press may take the tile under the pointer away: the pointer's look
// follows.
void GameApp::onBoardPress(double x, double y) {
    Board* board = flow_.playing();
    if (!board) return;
    sound_.unlock();
    const Tile* tile = view_.hit(x, y);
    if (!tile)
        view_.select(nullptr);
    else
        pressOnBoard(*board, *tile);
    pointAt(x, y);
}

// A hand over a free tile of the board in play. Only the pointer's look
// changes: no frame is asked for.
void GameApp::pointAt(double x, double y) {
    const Tile* tile = flow_.playing() ? view_.hit(x, y) : nullptr;
    cursor_.show(tile && view_.isFree(*tile));
}

// A blocked tile shakes; a free one is pressed.
void GameApp::pressOnBoard(Board& board, const Tile& tile) {
    if (!board.free(tile)) {
        view_.shake(tile);
        sound_.play(Effect::Nope);
        return;
    }
    pressTile(board, tile);
}

// A first free tile is selected, the same one deselected, a matching second
// one removes the pair, any other becomes the selection.
void GameApp::pressTile(Board& board, const Tile& tile) {
    const Tile* selected = view_.state().selected;
    if (!selected || selected == &tile) {
        view_.select(selected == &tile ? nullptr : &tile);
        sound_.play(Effect::Tap);
        return;
    }
    const Tile& first = *selected;
    if (board.match(first, tile)) {
        view_.removed(first, tile);
        view_.select(nullptr);
        ++save_.matches;
        sound_.play(Effect::Match);
        screens_.announce(matchAnnouncement(first.kind, tile.kind, static_cast<int>(board.alive().size())));
        flow_.after();
        return;
    }
    view_.select(&tile);
    sound_.play(Effect::Tap);
}

// An open dialog takes the keys it needs (Escape among them) before the
// game sees them, and leaves the rest to nobody.
bool GameApp::onKey(const platform::KeyPress& key) {
    if (ports_.page.dialogOpen()) return false;
    if (key.key == "Escape") return screens_.escape(flow_.playing() != nullptr);
    Board* board = boardInReach();
    if (!board) return false;
    if (keyboard_.onKey(*board, key)) return true;
    const std::string lower =
        key.key.size() == 1 ? std::string(1, static_cast<char>(std::tolower(key.key[0]))) : key.key;
    bool suppress = false;
    if ((key.ctrl || key.meta) && lower == "z") {
        suppress = true;
        if (board->undo()) flow_.after();
    }
    if (lower == "h") {
        if (const std::optional<TilePair> pair = board->hint()) {
            view_.showHint(pair);
            screens_.announce(hintAnnouncement(pair->first->kind, pair->second->kind));
        }
    }
    return suppress;
}

view::Point GameApp::tilePoint(const Tile& tile) const { return view_.faceCentre(tile); }

bool GameApp::readDebugFlag() {
    if (ports_.page.queryText().find("debug") != std::string::npos) return true;
    return ports_.store.get(DEBUG_KEY) == "1";
}

void GameApp::scheduleSplash() {
    if (!ports_.page.hasElement(SPLASH_ID)) return;
    platform::Page& page = ports_.page;
    ports_.clock.setTimeout(debug_ ? DEBUG_SPLASH_FADE_MS : SPLASH_FADE_MS,
                            [&page] { page.addClass(SPLASH_ID, "out"); });
    ports_.clock.setTimeout(debug_ ? DEBUG_SPLASH_GONE_MS : SPLASH_GONE_MS, [&page] { page.removeElement(SPLASH_ID); });
}

// Faces painted before the lettering font arrived show a fallback font.
void GameApp::repaintLettering() {
    wake();
    art_.discard();
    view_.discardLayer();
    applyTheme();
}

}  // namespace tessmoor::app
