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

// How often the effects draw a frame while they run: about 12 a second,
// which keeps their slow drift smooth to the eye at a fifth of the
// display's frames; each frame costs the same in a software-drawn web view
// whatever it draws (the figures of each cadence are in docs/page.md).
inline constexpr double EFFECTS_DRAW_EVERY_MS = 80;

// Seasonal particles falling (or rising) over the whole window, on a canvas
// of their own above the game's screens, letting every press through.
//
// The particles move in steps of a display frame (1/60 s), whatever the
// cadence they are drawn at, so a frame shows them where drawing every
// display frame would. They stand still while the page is not in use
// (hidden, its window minimised or without the focus) and go on from there
// when it is again. After two minutes without input none enter any more;
// once the last has left, nothing is drawn until the next input, when they
// come back in one by one. Out of use or at rest, the page's other
// animations are held too.
class EffectsOverlay {
public:
    static constexpr std::string_view CANVAS_ID = "pm-fx";

    explicit EffectsOverlay(OverlayPorts ports, double drawEveryMs = EFFECTS_DRAW_EVERY_MS);

    // Follows the window's size; the particles stay where they are.
    void size();
    // Shows a particle kind ("none" hides the overlay) in a palette's
    // colours, or in gold; always "none" for a player who prefers less motion.
    void set(std::string_view kind, const Palette& palette, bool golden = false);
    Particle spawn(bool initial);
    // Moves the particles on to the frame's time and draws them.
    void frame(double timestampMs);

    const std::string& kind() const { return kind_; }
    const std::vector<Particle>& particles() const { return particles_; }
    std::size_t spriteCount() const { return sprites_.size(); }
    // No particle enters: the player has not given any input for a while.
    bool resting() const { return resting_; }

private:
    OverlayPorts ports_;
    double drawEveryMs_;
    platform::Image& canvas_;
    bool reduce_;
    std::string kind_ = "none";
    std::vector<Particle> particles_;
    std::size_t count_ = 0;  // how many particles the kind shows
    std::vector<std::unique_ptr<platform::Image>> sprites_;
    int width_ = 0, height_ = 0;
    bool drawn_ = false;  // the canvas holds pixels since it was last cleared

    // The frames: a timer asks for a display frame every drawEveryMs_.
    platform::TimerId timer_ = 0;
    bool framePending_ = false;
    int loop_ = 0;     // the running frame loop; a new one ends the old
    double last_ = 0;  // when the particles last moved on, or the loop started

    // The particles' own time, which stands still while no frames run.
    double ranMs_ = 0;
    long long steps_ = 0;
    long long nextEntry_ = 0;  // the step at which a missing particle may come in

    platform::TimerId restTimer_ = 0;
    bool resting_ = false;
    bool still_ = false;  // the page's animations are held

    void drawSprites(const Palette& palette, bool golden);
    void follow();
    void startFrames();
    void stopFrames();
    void requestFrame(int loop);
    void noteInput();
    void step(bool draws);
    bool move(Particle& particle) const;
    void draw(const Particle& particle, bool sways);
};

}  // namespace tessmoor::meta
