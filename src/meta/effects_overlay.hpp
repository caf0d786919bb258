#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "clock.hpp"
#include "meta/meta_types.hpp"
#include "overlay_page.hpp"
#include "page.hpp"

namespace tessmoor::meta {

// One drifting sprite, in window pixels and seconds.
struct Particle {
    double x = 0, y = 0;
    double vx = 0, vy = 0;
    double r = 0;  // half the drawn size
    double rot = 0, vr = 0;
    int k = 0;  // sprite index
    double ph = 0;
};

struct OverlayPorts {
    platform::Page& page;
    platform::OverlayPage& overlayPage;
    platform::Clock& clock;
    std::function<double()> random;  // unseeded, in [0, 1)
};

// Seasonal particles falling (or rising) over the whole window, on a canvas
// of their own above the game's screens, letting every press through.
class EffectsOverlay {
public:
    static constexpr std::string_view CANVAS_ID = "pm-fx";

    explicit EffectsOverlay(OverlayPorts ports);

    // Follows the window's size; the particles stay where they are.
    void size();
    // Shows a particle kind ("none" hides the overlay) in a palette's
    // colours, or in gold; always "none" for a player who prefers less motion.
    void set(std::string_view kind, const Palette& palette, bool golden = false);
    Particle spawn(bool initial);
    void frame(double timestampMs);

    const std::string& kind() const { return kind_; }
    const std::vector<Particle>& particles() const { return particles_; }
    std::size_t spriteCount() const { return sprites_.size(); }

private:
    OverlayPorts ports_;
    platform::Image& canvas_;
    bool reduce_;
    std::string kind_ = "none";
    std::vector<Particle> particles_;
    std::vector<std::unique_ptr<platform::Image>> sprites_;
    double last_ = 0;
    int width_ = 0, height_ = 0;
    int loop_ = 0;        // the running display-frame loop; a new one ends the old
    bool drawn_ = false;  // the canvas holds pixels since it was last cleared

    void drawSprites(const Palette& palette, bool golden);
    void requestFrame(int loop);
    void draw(const Particle& particle, bool sways);
};

}  // namespace tessmoor::meta
