/*
 * Reads and changes the game's page through Emscripten's val, without script functions of its own.
 * Elements are looked up by id at each call, and the methods that change one do nothing when it is
 * missing; only canvases are remembered after their first lookup. Resize handlers are kept in the
 * page object and run from one window callback. Other events and the dialogs are passed on to the
 * events and dialogs modules.
 */
#include "web/web_page.hpp"

#include "web/page_dialogs.hpp"
#include "web/page_events.hpp"

namespace tessmoor::platform::web {

using emscripten::val;

namespace {

val window() { return val::global("window"); }

val elementById(std::string_view id) { return val::global("document").call<val>("getElementById", std::string(id)); }

}  // namespace

WindowSize WebPage::windowSize() { return {window()["innerWidth"].as<double>(), window()["innerHeight"].as<double>()}; }

// Returns 0 when the browser reports no number, so callers must not divide by it unchecked.
double WebPage::devicePixelRatio() {
    const val ratio = window()["devicePixelRatio"];
    return ratio.isNumber() ? ratio.as<double>() : 0;
}

// Includes the leading question mark, and is empty when the address has no query.
std::string WebPage::queryText() { return window()["location"]["search"].as<std::string>(); }
// Includes the colon, as in "https:".
std::string WebPage::protocol() { return window()["location"]["protocol"].as<std::string>(); }
std::string WebPage::hostName() { return window()["location"]["hostname"].as<std::string>(); }

// The window callback is set with the first handler and gets this object as its user data, so the
// page must stay at the same address while resizes can arrive.
void WebPage::onResize(std::function<void()> handler) {
    if (resizeHandlers_.empty())
        emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, fireResize);
    resizeHandlers_.push_back(std::move(handler));
}

EM_BOOL WebPage::fireResize(int, const EmscriptenUiEvent*, void* page) {
    for (const auto& handler : static_cast<WebPage*>(page)->resizeHandlers_) handler();
    // Zero tells Emscripten that the event was not consumed.
    return 0;
}

Image& WebPage::canvas(std::string_view id) {
    auto found = canvases_.find(id);
    // The element is looked up on the first call for an id only. Later calls return the same
    // WebImage, even if the document has since got another element with that id.
    if (found == canvases_.end())
        found = canvases_.emplace(std::string(id), std::make_unique<WebImage>(elementById(id), true)).first;
    return *found->second;
}

std::unique_ptr<Image> WebPage::createImage(int width, int height) {
    // The new canvas is not attached to the document, so it serves as an off-screen picture owned
    // by the caller.
    auto image =
        std::make_unique<WebImage>(val::global("document").call<val>("createElement", std::string("canvas")), false);
    image->resize(width, height);
    return image;
}

void WebPage::whenFontLoaded(std::string_view font, std::function<void()> then) {
    events::whenFontLoaded(font, std::move(then));
}

bool WebPage::hasElement(std::string_view id) { return !elementById(id).isNull(); }

void WebPage::addClass(std::string_view id, std::string_view className) {
    const val element = elementById(id);
    if (!element.isNull()) element["classList"].call<void>("add", std::string(className));
}

void WebPage::removeClass(std::string_view id, std::string_view className) {
    const val element = elementById(id);
    if (!element.isNull()) element["classList"].call<void>("remove", std::string(className));
}

// Replaces the whole class list, including classes set through addClass.
void WebPage::setClassName(std::string_view id, std::string_view className) {
    val element = elementById(id);
    if (!element.isNull()) element.set("className", std::string(className));
}

// Markup characters in the text are shown as they are, unlike in setMarkup.
void WebPage::setText(std::string_view id, std::string_view text) {
    val element = elementById(id);
    if (!element.isNull()) element.set("textContent", std::string(text));
}

// The text is parsed as HTML and replaces all children, so plain text put into it must be escaped
// first.
void WebPage::setMarkup(std::string_view id, std::string_view markup) {
    val element = elementById(id);
    if (!element.isNull()) element.set("innerHTML", std::string(markup));
}

// Adds after the existing children without rebuilding them, so their state and listeners survive.
void WebPage::appendMarkup(std::string_view id, std::string_view markup) {
    const val element = elementById(id);
    if (!element.isNull()) element.call<void>("insertAdjacentHTML", std::string("beforeend"), std::string(markup));
}

// Counts elements, not bare text, and gives 0 both for an empty element and for a missing one.
int WebPage::childCount(std::string_view id) {
    const val element = elementById(id);
    return element.isNull() ? 0 : element["childElementCount"].as<int>();
}

void WebPage::removeFirstChild(std::string_view id) {
    const val element = elementById(id);
    if (element.isNull()) return;
    const val first = element["firstElementChild"];
    if (!first.isNull()) first.call<void>("remove");
}

void WebPage::setDisabled(std::string_view id, bool disabled) {
    val element = elementById(id);
    if (!element.isNull()) element.set("disabled", disabled);
}

// An inert element and its contents take neither focus nor clicks.
void WebPage::setInert(std::string_view id, bool inert) {
    val element = elementById(id);
    if (!element.isNull()) element.set("inert", inert);
}

void WebPage::scrollToTop(std::string_view id) {
    val element = elementById(id);
    if (!element.isNull()) element.set("scrollTop", 0);
}

void WebPage::focusFirstControl(std::string_view id) {
    const val element = elementById(id);
    if (element.isNull()) return;
    // Takes the first match in document order, passing over disabled buttons and anchors without
    // an address.
    const val control = element.call<val>("querySelector", std::string("button:not(:disabled), a[href]"));
    if (control.isNull()) return;
    val options = val::object();
    // Focusing would otherwise scroll the control into view.
    options.set("preventScroll", true);
    control.call<void>("focus", options);
}

// From the laid-out boxes, so that an animation moving the element does not
// count.
double WebPage::bottomEdge(std::string_view id) {
    const val element = elementById(id);
    if (element.isNull()) return 0;
    double bottom = element["offsetHeight"].as<double>();
    // Each offsetTop is relative to the next offsetParent, so the chain is summed until it ends in
    // null. An element 50 high, at 20 in a box that lies at 100, gives 50 + 20 + 100 = 170. An
    // undisplayed element gives 0, like a missing one.
    for (val box = element; !box.isNull(); box = box["offsetParent"]) bottom += box["offsetTop"].as<double>();
    return bottom;
}

void WebPage::onActionClick(std::string_view id, std::function<void(const ActionClick&)> handler) {
    events::onActionClick(id, std::move(handler));
}

void WebPage::onPointerDown(std::string_view id, std::function<void(double, double)> handler) {
    events::onPointerDown(id, std::move(handler));
}

void WebPage::onMouseMove(std::string_view id, std::function<void(double, double)> handler) {
    events::onMouseMove(id, std::move(handler));
}

void WebPage::onKeyDown(std::function<bool(const KeyPress&)> handler) { events::onKeyDown(std::move(handler)); }
void WebPage::onAnyInput(std::function<void()> handler) { events::onAnyInput(std::move(handler)); }
void WebPage::onHidden(std::function<void()> handler) { events::onHidden(std::move(handler)); }
void WebPage::registerWorker(std::string_view script) { events::registerWorker(script); }

// No locale groups the digits of a number under a thousand, so those skip
// the browser's formatting, whose first use loads its locale data: the main
// menu's stats line would otherwise wait for it at every start.
std::string WebPage::localeNumber(long long value) {
    constexpr long long FIRST_GROUPED = 1000;
    // So -999 to 999 are written directly, and 1000 is the first to go to the browser, which
    // writes it as "1,000" in American English.
    if (value > -FIRST_GROUPED && value < FIRST_GROUPED) return std::to_string(value);
    // A script number is a double, which is exact for whole numbers up to 2 to the power of 53.
    return val(static_cast<double>(value)).call<std::string>("toLocaleString");
}

void WebPage::removeElement(std::string_view id) {
    const val element = elementById(id);
    if (!element.isNull()) element.call<void>("remove");
}

void WebPage::openDialog(std::string_view id, std::function<void()> onEscape) {
    dialogs::open(id, std::move(onEscape));
}

void WebPage::keepFocusInDialog(std::string_view id) { dialogs::keepFocus(id); }
void WebPage::closeDialog(std::string_view id) { dialogs::close(id); }
bool WebPage::dialogOpen() { return dialogs::anyOpen(); }

}  // namespace tessmoor::platform::web
