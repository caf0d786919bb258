#pragma once

#include <memory>
#include <string>

#include "canvas.hpp"
#include "page.hpp"
#include "themes.hpp"

namespace tessmoor::view {

// The table under the board: a radial gradient in the theme's table colours
// with a faint diagonal lattice, painted at device resolution and cached per
// window size, pixel ratio and theme.
class TableBackground {
public:
    explicit TableBackground(platform::Page& page) : page_(page) {}

    // The picture for this window, painted only when its key changed.
    platform::Image& image(double width, double height, double ratio, const Theme& theme);
    const std::string& key() const { return key_; }

private:
    void paint(platform::Canvas& canvas, double width, double height, double ratio, const Theme& theme);

    platform::Page& page_;
    std::unique_ptr<platform::Image> image_;
    std::string key_;
};

// "W" "x" "H" "x" ratio "|" theme id, numbers in their shortest form.
std::string backgroundKey(double width, double height, double ratio, const Theme& theme);

}  // namespace tessmoor::view
