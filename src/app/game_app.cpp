#include "game_app.hpp"

#include <algorithm>
#include <cmath>

#include "query_text.hpp"

namespace tessmoor::app {

namespace {

constexpr const char* SPLASH_ID = "splash";
constexpr double SPLASH_FADE_MS = 1300;
constexpr double SPLASH_GONE_MS = 1800;
constexpr double DEBUG_SPLASH_FADE_MS = 0;
constexpr double DEBUG_SPLASH_GONE_MS = 50;

// The board shown behind the menus until the first game starts.
constexpr std::size_t DEMO_LAYOUT = 3;
constexpr std::uint32_t DEMO_SEED = 99;
constexpr int DEMO_KINDS = 34;

int nearestInteger(double value) { return static_cast<int>(std::floor(value + 0.5)); }

}  // namespace

double drawingRatio(double devicePixelRatio) {
    if (!(devicePixelRatio > 0)) return 1;
    return std::min(MAX_PIXEL_RATIO, devicePixelRatio);
}

GameApp::GameApp(Ports ports)
    : ports_(ports),
      sound_(ports.audio, ports.clock, ports.random),
      canvas_(ports.page.canvas("game")),
      art_(ports.page),
      view_(ports.page, art_),
      theme_(view::themeById(queryParameter(ports.page.queryText(), "theme").value_or(""))) {}

void GameApp::start() {
    ports_.page.onResize([this] { resize(); });
    applyTheme();
    resize();
    lastFrameMs_ = ports_.clock.nowMs();
    demoBoard_ = std::make_unique<Board>(LAYOUTS[DEMO_LAYOUT], DEMO_SEED, DEMO_KINDS);
    view_.setBoard(demoBoard_.get());
    applyTheme();
    requestFrame();
    debug_ = readDebugFlag();
    scheduleSplash();
    ports_.page.whenFontLoaded(view::LETTERING_FONT_PROBE, [this] { repaintLettering(); });
}

// Faces painted before the lettering font arrived show a fallback font.
void GameApp::repaintLettering() {
    art_.discard();
    view_.discardLayer();
    applyTheme();
}

void GameApp::applyTheme() {
    view_.theme = theme_;
    art_.buildTiles(view_.tw * ratio_, view_.th * ratio_, view_.d * ratio_, theme_);
}

void GameApp::resize() {
    const platform::WindowSize window = ports_.page.windowSize();
    width_ = window.width;
    height_ = window.height;
    ratio_ = drawingRatio(ports_.page.devicePixelRatio());
    canvas_.resize(nearestInteger(width_ * ratio_), nearestInteger(height_ * ratio_));
    view_.layout(width_, height_, ratio_);
}

void GameApp::frame(double timestampMs) {
    const double elapsed = std::max(0.0, (timestampMs - lastFrameMs_) / 1000);
    lastFrameMs_ = timestampMs;
    platform::Canvas& context = canvas_.context();
    context.scaleBy(ratio_);
    view_.render(context, std::min(elapsed, MAX_FRAME_SECONDS));
    requestFrame();
}

void GameApp::requestFrame() {
    ports_.clock.requestFrame([this](double timestampMs) { frame(timestampMs); });
}

bool GameApp::readDebugFlag() {
    if (ports_.page.queryText().find("debug") != std::string::npos) return true;
    return ports_.store.get(DEBUG_KEY) == "1";
}

void GameApp::scheduleSplash() {
    if (!ports_.page.hasElement(SPLASH_ID)) return;
    platform::Page& page = ports_.page;
    ports_.clock.setTimeout(debug_ ? DEBUG_SPLASH_FADE_MS : SPLASH_FADE_MS, [&page] { page.addClass(SPLASH_ID, "out"); });
    ports_.clock.setTimeout(debug_ ? DEBUG_SPLASH_GONE_MS : SPLASH_GONE_MS, [&page] { page.removeElement(SPLASH_ID); });
}

}  // namespace tessmoor::app
