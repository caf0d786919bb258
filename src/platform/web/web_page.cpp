#include "web/web_page.hpp"

#include <emscripten/emscripten.h>

// The script side of a font load calls back into compiled code through this
// export with the number of the waiting callback.
namespace {

std::map<int, std::function<void()>>& fontCallbacks() {
    static std::map<int, std::function<void()>> callbacks;
    return callbacks;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void tessmoor_font_loaded(int id) {
    auto& callbacks = fontCallbacks();
    const auto found = callbacks.find(id);
    if (found == callbacks.end()) return;
    const std::function<void()> then = std::move(found->second);
    callbacks.erase(found);
    then();
}

// clang-format off
EM_JS(void, tessmoor_load_font, (const char* font, int id), {
    try {
        document.fonts.load(UTF8ToString(font)).then(
            (faces) => { if (faces.length > 0) _tessmoor_font_loaded(id); },
            () => {});
    } catch (e) {
    }
});
// clang-format on

namespace tessmoor::platform::web {

using emscripten::val;

namespace {

val window() { return val::global("window"); }

val elementById(std::string_view id) {
    return val::global("document").call<val>("getElementById", std::string(id));
}

}  // namespace

WindowSize WebPage::windowSize() { return {window()["innerWidth"].as<double>(), window()["innerHeight"].as<double>()}; }

double WebPage::devicePixelRatio() {
    const val ratio = window()["devicePixelRatio"];
    return ratio.isNumber() ? ratio.as<double>() : 0;
}

std::string WebPage::queryText() { return window()["location"]["search"].as<std::string>(); }

void WebPage::onResize(std::function<void()> handler) {
    if (resizeHandlers_.empty())
        emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, fireResize);
    resizeHandlers_.push_back(std::move(handler));
}

EM_BOOL WebPage::fireResize(int, const EmscriptenUiEvent*, void* page) {
    for (const auto& handler : static_cast<WebPage*>(page)->resizeHandlers_) handler();
    return 0;
}

Image& WebPage::canvas(std::string_view id) {
    auto found = canvases_.find(id);
    if (found == canvases_.end())
        found = canvases_.emplace(std::string(id), std::make_unique<WebImage>(elementById(id), true)).first;
    return *found->second;
}

std::unique_ptr<Image> WebPage::createImage(int width, int height) {
    auto image = std::make_unique<WebImage>(val::global("document").call<val>("createElement", std::string("canvas")), false);
    image->resize(width, height);
    return image;
}

void WebPage::whenFontLoaded(std::string_view font, std::function<void()> then) {
    static int nextId = 1;
    const int id = nextId++;
    fontCallbacks().emplace(id, std::move(then));
    tessmoor_load_font(std::string(font).c_str(), id);
}

bool WebPage::hasElement(std::string_view id) { return !elementById(id).isNull(); }

void WebPage::addClass(std::string_view id, std::string_view className) {
    const val element = elementById(id);
    if (!element.isNull()) element["classList"].call<void>("add", std::string(className));
}

void WebPage::removeElement(std::string_view id) {
    const val element = elementById(id);
    if (!element.isNull()) element.call<void>("remove");
}

}  // namespace tessmoor::platform::web
