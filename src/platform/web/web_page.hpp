/*
 * Declares the browser's version of Page: window facts, canvases, changes to elements by id, input
 * events and dialogs. The object itself keeps only its resize handlers and the canvases already
 * asked for; everything else is read from the document when needed.
 */
#pragma once

#include <emscripten/html5.h>

#include <map>
#include <memory>
#include <vector>

#include "page.hpp"
#include "web/web_canvas.hpp"

namespace tessmoor::platform::web {

// Must outlive the window's resize callback once onResize has been called, since that callback
// holds a plain pointer to it.
class WebPage : public Page {
public:
    WindowSize windowSize() override;
    double devicePixelRatio() override;
    std::string queryText() override;
    std::string protocol() override;
    std::string hostName() override;
    void onResize(std::function<void()> handler) override;

    // The reference stays valid as long as this page object, because entries are not removed from
    // the map.
    Image& canvas(std::string_view id) override;
    std::unique_ptr<Image> createImage(int width, int height) override;

    void whenFontLoaded(std::string_view font, std::function<void()> then) override;
    bool hasElement(std::string_view id) override;
    void addClass(std::string_view id, std::string_view className) override;
    void removeClass(std::string_view id, std::string_view className) override;
    void setClassName(std::string_view id, std::string_view className) override;
    void setText(std::string_view id, std::string_view text) override;
    void setMarkup(std::string_view id, std::string_view markup) override;
    void appendMarkup(std::string_view id, std::string_view markup) override;
    int childCount(std::string_view id) override;
    void removeFirstChild(std::string_view id) override;
    void setDisabled(std::string_view id, bool disabled) override;
    void scrollToTop(std::string_view id) override;
    void focusFirstControl(std::string_view id) override;
    void setInert(std::string_view id, bool inert) override;
    void removeElement(std::string_view id) override;
    void openDialog(std::string_view id, std::function<void()> onEscape) override;
    void keepFocusInDialog(std::string_view id) override;
    void closeDialog(std::string_view id) override;
    bool dialogOpen() override;

    void onActionClick(std::string_view id, std::function<void(const ActionClick&)> handler) override;
    void onPointerDown(std::string_view id, std::function<void(double, double)> handler) override;
    void onMouseMove(std::string_view id, std::function<void(double, double)> handler) override;
    // Measured in page units from the top of the outermost offset parent, so scrolling does not
    // change it.
    double bottomEdge(std::string_view id) override;
    void onKeyDown(std::function<bool(const KeyPress&)> handler) override;
    void onAnyInput(std::function<void()> handler) override;
    void onHidden(std::function<void()> handler) override;
    void registerWorker(std::string_view script) override;
    std::string localeNumber(long long value) override;

private:
    // Static, as Emscripten takes a plain function pointer; the last argument carries the WebPage
    // back in.
    static EM_BOOL fireResize(int eventType, const EmscriptenUiEvent* event, void* page);

    // Run in the order in which they were registered.
    std::vector<std::function<void()>> resizeHandlers_;
    // The std::less<> comparison lets canvas search with a string_view, without building a
    // std::string on each call.
    std::map<std::string, std::unique_ptr<WebImage>, std::less<>> canvases_;
};

}  // namespace tessmoor::platform::web
