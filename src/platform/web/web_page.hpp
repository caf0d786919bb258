#pragma once

#include <emscripten/html5.h>

#include <map>
#include <memory>
#include <vector>

#include "page.hpp"
#include "web/web_canvas.hpp"

namespace tessmoor::platform::web {

class WebPage : public Page {
public:
    WindowSize windowSize() override;
    double devicePixelRatio() override;
    std::string queryText() override;
    void onResize(std::function<void()> handler) override;

    Image& canvas(std::string_view id) override;
    std::unique_ptr<Image> createImage(int width, int height) override;

    void whenFontLoaded(std::string_view font, std::function<void()> then) override;
    bool hasElement(std::string_view id) override;
    void addClass(std::string_view id, std::string_view className) override;
    void removeElement(std::string_view id) override;

private:
    static EM_BOOL fireResize(int eventType, const EmscriptenUiEvent* event, void* page);

    std::vector<std::function<void()>> resizeHandlers_;
    std::map<std::string, std::unique_ptr<WebImage>, std::less<>> canvases_;
};

}  // namespace tessmoor::platform::web
