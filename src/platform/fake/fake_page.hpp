#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "fake/recording_canvas.hpp"
#include "page.hpp"

namespace tessmoor::platform::fake {

// One element of the fake page.
struct FakeElement {
    std::set<std::string, std::less<>> classes;
    std::string text;                   // the text or markup last written
    std::vector<std::string> children;  // markup appended, oldest first
    bool disabled = false;
    bool inert = false;
    double bottom = 0;  // where its box ends, as a test lays it out
    int scrolledToTop = 0;
    int focusedInside = 0;  // times the keyboard was given to its first control
    std::string parent;     // for an element appended as markup with an id
    int focusKept = 0;      // times the keyboard was kept in it as a dialog, after a rebuild
};

// A dialog open on the fake page: what it took out of reach, and how.
struct FakeDialog {
    std::string id;
    std::function<void()> onEscape;
    std::vector<std::pair<std::string, bool>> taken;  // element, whether it was inert before
};

// A page with a settable window, elements by id, recorded canvases, and
// handlers that tests fire by hand.
class FakePage : public Page {
public:
    WindowSize window{400, 800};
    double ratio = 1;
    std::string query;
    std::string scheme = "http:";
    std::string host = "127.0.0.1";
    std::vector<std::string> registeredWorkers;
    std::map<std::string, FakeElement, std::less<>> elements;
    std::vector<RecordingImage*> createdImages;
    std::vector<std::pair<std::string, std::function<void()>>> fontRequests;
    std::vector<FakeDialog> dialogs;  // open, the newest last
    std::vector<std::string> closedDialogs;

    WindowSize windowSize() override { return window; }
    double devicePixelRatio() override { return ratio; }
    std::string queryText() override { return query; }
    std::string protocol() override { return scheme; }
    std::string hostName() override { return host; }
    void onResize(std::function<void()> handler) override { resizeHandlers_.push_back(std::move(handler)); }

    Image& canvas(std::string_view id) override;
    std::unique_ptr<Image> createImage(int width, int height) override;
    void whenFontLoaded(std::string_view font, std::function<void()> then) override {
        fontRequests.emplace_back(std::string(font), std::move(then));
    }

    bool hasElement(std::string_view id) override { return elements.find(id) != elements.end(); }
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
    void focusFirstControl(std::string_view id) override { ++element(id).focusedInside; }
    void setInert(std::string_view id, bool inert) override { element(id).inert = inert; }
    void removeElement(std::string_view id) override;
    void openDialog(std::string_view id, std::function<void()> onEscape) override;
    void keepFocusInDialog(std::string_view id) override { ++element(id).focusKept; }
    void closeDialog(std::string_view id) override;
    bool dialogOpen() override { return !dialogs.empty(); }

    void onActionClick(std::string_view id, std::function<void(const ActionClick&)> handler) override;
    void onPointerDown(std::string_view id, std::function<void(double, double)> handler) override;
    void onMouseMove(std::string_view id, std::function<void(double, double)> handler) override;
    double bottomEdge(std::string_view id) override;
    void onKeyDown(std::function<bool(const KeyPress&)> handler) override {
        keyHandlers_.push_back(std::move(handler));
    }
    void onAnyInput(std::function<void()> handler) override { inputHandlers_.push_back(std::move(handler)); }
    void onHidden(std::function<void()> handler) override { hiddenHandlers_.push_back(std::move(handler)); }
    void registerWorker(std::string_view script) override { registeredWorkers.emplace_back(script); }
    std::string localeNumber(long long value) override;

    // Changes the window size and fires the resize handlers.
    void resizeTo(double width, double height);
    RecordingImage& canvasNamed(std::string_view id);
    FakeElement& element(std::string_view id);
    bool hasClass(std::string_view id, std::string_view className);

    // Whether the element is the newest dialog, holding the page.
    bool holdsPage(std::string_view id) const { return !dialogs.empty() && dialogs.back().id == id; }

    // Fire the page's events as a player would. Escape goes to an open
    // dialog and no further.
    void click(std::string_view id, std::string word, std::string arg = "", bool disabled = false);
    void pointerDown(std::string_view id, double x, double y);
    void mouseMove(std::string_view id, double x, double y);
    bool keyDown(std::string key, bool ctrl = false, bool meta = false, bool onControl = false);
    void hide();

private:
    std::vector<std::function<void()>> resizeHandlers_;
    std::vector<std::function<void()>> inputHandlers_;
    std::vector<std::function<void()>> hiddenHandlers_;
    std::vector<std::function<bool(const KeyPress&)>> keyHandlers_;
    std::map<std::string, std::function<void(const ActionClick&)>, std::less<>> clickHandlers_;
    std::map<std::string, std::function<void(double, double)>, std::less<>> pointerHandlers_;
    std::map<std::string, std::function<void(double, double)>, std::less<>> mouseMoveHandlers_;
    std::map<std::string, std::unique_ptr<RecordingImage>, std::less<>> canvases_;
};

}  // namespace tessmoor::platform::fake
