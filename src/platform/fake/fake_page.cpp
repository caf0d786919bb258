/*
 * Models a page as a map of elements by id, plus canvases, a stack of open dialogs and lists of
 * handlers. Calls from the code under test change that state, and click, pointerDown, mouseMove,
 * keyDown, resizeTo and hide run the stored handlers synchronously. Most writers go through
 * element, which creates what it does not find, while queries such as hasClass and bottomEdge
 * leave the map alone. Dialogs share the elements' inert flags: opening saves them and closing
 * puts them back.
 */
#include "fake/fake_page.hpp"

#include <algorithm>

namespace tessmoor::platform::fake {

Image& FakePage::canvas(std::string_view id) { return canvasNamed(id); }

// Creates the canvas on first use and returns the same one afterwards. The images are held by
// pointer and stay in the map, so a returned reference lasts as long as the page.
RecordingImage& FakePage::canvasNamed(std::string_view id) {
    auto found = canvases_.find(id);
    if (found == canvases_.end())
        found = canvases_.emplace(std::string(id), std::make_unique<RecordingImage>(std::string(id))).first;
    return *found->second;
}

std::unique_ptr<Image> FakePage::createImage(int width, int height) {
    // Named by the count so far: image0, then image1.
    auto image = std::make_unique<RecordingImage>("image" + std::to_string(createdImages.size()), width, height);
    // A borrowed pointer: the caller owns the image, and the entry dangles once the caller
    // destroys it.
    createdImages.push_back(image.get());
    return image;
}

// Finds or creates the element. A map keeps its entries in place, so the reference survives later
// insertions and ends only when this element is removed.
FakeElement& FakePage::element(std::string_view id) {
    auto found = elements.find(id);
    if (found == elements.end()) found = elements.emplace(std::string(id), FakeElement{}).first;
    return found->second;
}

bool FakePage::hasClass(std::string_view id, std::string_view className) {
    const auto found = elements.find(id);
    return found != elements.end() && found->second.classes.contains(className);
}

void FakePage::addClass(std::string_view id, std::string_view className) {
    // Checked first because element would otherwise create the missing id, and hasElement would
    // then report it as present.
    if (hasElement(id)) element(id).classes.emplace(className);
}

void FakePage::removeClass(std::string_view id, std::string_view className) {
    if (!hasElement(id)) return;
    auto& classes = element(id).classes;
    const auto found = classes.find(className);
    if (found != classes.end()) classes.erase(found);
}

void FakePage::setClassName(std::string_view id, std::string_view className) {
    auto& classes = element(id).classes;
    classes.clear();
    for (std::size_t start = 0; start < className.size();) {
        // Without a further space, find gives npos and min cuts it to the length, so the last name
        // ends with the text. For \"a  b\" the pieces are a, an empty one that is skipped, and b.
        const std::size_t end = std::min(className.find(' ', start), className.size());
        if (end > start) classes.emplace(className.substr(start, end - start));
        start = end + 1;
    }
}

void FakePage::setText(std::string_view id, std::string_view text) { element(id).text = text; }

void FakePage::setMarkup(std::string_view id, std::string_view markup) {
    element(id).text = markup;
    element(id).children.clear();
}

// Appended markup that carries an id becomes an element of its own.
void FakePage::appendMarkup(std::string_view id, std::string_view markup) {
    element(id).children.emplace_back(markup);
    const std::size_t start = markup.find("id=\"");
    if (start == std::string_view::npos) return;
    const std::size_t end = markup.find('"', start + 4);
    // The value starts 4 characters after the match, past the opening quote. For id=\"row\" at
    // position 0 the closing quote is at 7, so the length is 7 - 0 - 4 = 3. Only the first id in
    // the markup gets an element.
    element(markup.substr(start + 4, end - start - 4)).parent = id;
}

int FakePage::childCount(std::string_view id) { return static_cast<int>(element(id).children.size()); }

void FakePage::removeFirstChild(std::string_view id) {
    auto& children = element(id).children;
    if (!children.empty()) children.erase(children.begin());
}

void FakePage::setDisabled(std::string_view id, bool disabled) { element(id).disabled = disabled; }
void FakePage::scrollToTop(std::string_view id) { ++element(id).scrolledToTop; }

void FakePage::removeElement(std::string_view id) {
    const auto found = elements.find(id);
    if (found == elements.end()) return;
    if (!found->second.parent.empty()) {
        auto& siblings = element(found->second.parent).children;
        const std::string marker = "id=\"" + std::string(id) + "\"";
        // The parent keeps its children as raw markup, so the entry is found by its id text;
        // leaving it would keep childCount too high.
        std::erase_if(siblings, [&](const std::string& child) { return child.find(marker) != std::string::npos; });
    }
    elements.erase(found);
}

// Every other element goes out of reach, the dialog itself comes back
// within it when an older dialog had taken it.
void FakePage::openDialog(std::string_view id, std::function<void()> onEscape) {
    FakeDialog dialog{std::string(id), std::move(onEscape), {}};
    // Creates the element if needed, so that the loop below records it and leaves it within reach.
    element(id);
    for (auto& [name, e] : elements) {
        // The earlier flag is saved before it is overwritten. With a second dialog over a first,
        // the first is saved as reachable and the rest as inert, so closing the second returns the
        // page to the first.
        dialog.taken.emplace_back(name, e.inert);
        e.inert = name != id;
    }
    ++element(id).focusedInside;
    dialogs.push_back(std::move(dialog));
}

void FakePage::closeDialog(std::string_view id) {
    const auto found = std::find_if(dialogs.begin(), dialogs.end(), [&](const FakeDialog& d) { return d.id == id; });
    if (found == dialogs.end()) return;
    for (auto taken = found->taken.rbegin(); taken != found->taken.rend(); ++taken)
        element(taken->first).inert = taken->second;
    dialogs.erase(found);
    closedDialogs.emplace_back(id);
}

void FakePage::onActionClick(std::string_view id, std::function<void(const ActionClick&)> handler) {
    // One handler per id, the newest replacing the older; resize, input, key and hidden handlers
    // pile up instead and all run.
    clickHandlers_.insert_or_assign(std::string(id), std::move(handler));
}

void FakePage::onPointerDown(std::string_view id, std::function<void(double, double)> handler) {
    pointerHandlers_.insert_or_assign(std::string(id), std::move(handler));
}

double FakePage::bottomEdge(std::string_view id) {
    const auto found = elements.find(id);
    return found == elements.end() ? 0 : found->second.bottom;
}

void FakePage::onMouseMove(std::string_view id, std::function<void(double, double)> handler) {
    mouseMoveHandlers_.insert_or_assign(std::string(id), std::move(handler));
}

std::string FakePage::localeNumber(long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    // Works from the right, so an inserted comma does not shift the places still to come. 1234567
    // gets commas at 4 and then 1, giving 1,234,567; for 100 the start is 0 and nothing is
    // inserted.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return value < 0 ? "-" + digits : digits;
}

void FakePage::resizeTo(double width, double height) {
    window = {width, height};
    for (const auto& handler : resizeHandlers_) handler();
}

void FakePage::click(std::string_view id, std::string word, std::string arg, bool disabled) {
    // Input handlers run first, even when the id has no click handler or the control is disabled.
    for (const auto& handler : inputHandlers_) handler();
    const auto found = clickHandlers_.find(id);
    if (found != clickHandlers_.end()) found->second({std::move(word), std::move(arg), disabled});
}

void FakePage::pointerDown(std::string_view id, double x, double y) {
    for (const auto& handler : inputHandlers_) handler();
    const auto found = pointerHandlers_.find(id);
    if (found != pointerHandlers_.end()) found->second(x, y);
}

// A move is no input: the input handlers do not hear it.
void FakePage::mouseMove(std::string_view id, double x, double y) {
    const auto found = mouseMoveHandlers_.find(id);
    if (found != mouseMoveHandlers_.end()) found->second(x, y);
}

bool FakePage::keyDown(std::string key, bool ctrl, bool meta, bool onControl) {
    for (const auto& handler : inputHandlers_) handler();
    if (key == "Escape" && !dialogs.empty()) {
        // Copied because the handler may close the dialog, which erases the entry and would
        // destroy the function while it runs.
        const std::function<void()> onEscape = dialogs.back().onEscape;
        if (onEscape) onEscape();
        return true;
    }
    bool suppressed = false;
    // The handler stands left of the ||, so each one is called even after an earlier one has
    // returned true.
    for (const auto& handler : keyHandlers_) suppressed = handler({key, ctrl, meta, onControl}) || suppressed;
    return suppressed;
}

void FakePage::hide() {
    for (const auto& handler : hiddenHandlers_) handler();
}

}  // namespace tessmoor::platform::fake
