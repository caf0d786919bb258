#include "game_app.hpp"

#include <algorithm>
#include <cmath>

namespace tessmoor::app {

namespace {

constexpr const char* SPLASH_ID = "splash";
constexpr double SPLASH_FADE_MS = 1300;
constexpr double SPLASH_GONE_MS = 1800;
constexpr double DEBUG_SPLASH_FADE_MS = 0;
constexpr double DEBUG_SPLASH_GONE_MS = 50;

int nearestInteger(double value) { return static_cast<int>(std::floor(value + 0.5)); }

}  // namespace

double drawingRatio(double devicePixelRatio) {
    if (!(devicePixelRatio > 0)) return 1;
    return std::min(MAX_PIXEL_RATIO, devicePixelRatio);
}

GameApp::GameApp(Ports ports)
    : ports_(ports), canvas_(ports.page.canvas("game")), background_(ports.page), theme_(&view::THEMES[0]) {}

void GameApp::start() {
    ports_.page.onResize([this] { resize(); });
    resize();
    requestFrame();
    debug_ = readDebugFlag();
    scheduleSplash();
}

void GameApp::resize() {
    const platform::WindowSize window = ports_.page.windowSize();
    width_ = window.width;
    height_ = window.height;
    ratio_ = drawingRatio(ports_.page.devicePixelRatio());
    canvas_.resize(nearestInteger(width_ * ratio_), nearestInteger(height_ * ratio_));
}

void GameApp::frame(double) {
    platform::Canvas& context = canvas_.context();
    context.resetTransform();
    context.drawImage(background_.image(width_, height_, ratio_, *theme_), 0, 0);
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
