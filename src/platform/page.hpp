#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "canvas.hpp"

namespace tessmoor::platform {

struct WindowSize {
    double width;
    double height;
};

// The page around the game: the window, the elements of the skeleton and
// the window's events.
class Page {
public:
    virtual ~Page() = default;

    virtual WindowSize windowSize() = 0;
    // The device pixel ratio as the browser reports it (0 when it has none).
    virtual double devicePixelRatio() = 0;
    // The page address's query text, with its leading "?".
    virtual std::string queryText() = 0;
    virtual void onResize(std::function<void()> handler) = 0;

    // The canvas element with this id and its opaque 2D context.
    virtual Image& canvas(std::string_view id) = 0;
    virtual std::unique_ptr<Image> createImage(int width, int height) = 0;

    // Loads a font of the page (a CSS font text such as "700 24px Fredoka")
    // and calls back once it can be drawn with; never when it cannot load.
    virtual void whenFontLoaded(std::string_view font, std::function<void()> then) = 0;

    virtual bool hasElement(std::string_view id) = 0;
    virtual void addClass(std::string_view id, std::string_view className) = 0;
    virtual void removeElement(std::string_view id) = 0;
};

}  // namespace tessmoor::platform
