#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "fake/recording_canvas.hpp"
#include "page.hpp"

namespace tessmoor::platform::fake {

// A page with a settable window, a few elements by id and recorded canvases.
class FakePage : public Page {
public:
    WindowSize window{400, 800};
    double ratio = 1;
    std::string query;
    std::map<std::string, std::set<std::string>, std::less<>> elements;  // id -> classes
    std::vector<RecordingImage*> createdImages;

    WindowSize windowSize() override { return window; }
    double devicePixelRatio() override { return ratio; }
    std::string queryText() override { return query; }
    void onResize(std::function<void()> handler) override { resizeHandlers_.push_back(std::move(handler)); }

    Image& canvas(std::string_view id) override;
    std::unique_ptr<Image> createImage(int width, int height) override;

    void whenFontLoaded(std::string_view font, std::function<void()> then) override {
        fontRequests.emplace_back(std::string(font), std::move(then));
    }
    std::vector<std::pair<std::string, std::function<void()>>> fontRequests;

    bool hasElement(std::string_view id) override { return elements.find(id) != elements.end(); }
    void addClass(std::string_view id, std::string_view className) override;
    void removeElement(std::string_view id) override;

    // Changes the window size and fires the resize handlers.
    void resizeTo(double width, double height);
    RecordingImage& canvasNamed(std::string_view id);

private:
    std::vector<std::function<void()>> resizeHandlers_;
    std::map<std::string, std::unique_ptr<RecordingImage>, std::less<>> canvases_;
};

}  // namespace tessmoor::platform::fake
