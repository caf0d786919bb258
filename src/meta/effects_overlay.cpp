#include "meta/effects_overlay.hpp"

#include <algorithm>
#include <cmath>

#include "meta/motifs.hpp"

namespace tessmoor::meta {

namespace {

constexpr int SPRITE_SIZE = 48;
constexpr double SPRITE_MOTIF_SIZE = 20;
constexpr int MAX_PARTICLES = 46;
constexpr double AREA_PER_PARTICLE = 26000;
constexpr double STEPS_PER_SECOND = 60;
constexpr double STEP_S = 1 / STEPS_PER_SECOND;
// Absorbs the rounding of frame times that fall on a step's end.
constexpr double STEP_ROUNDING = 1e-6;
// A stalled frame moves the particles on by no more than this.
constexpr double MAX_CATCH_UP_MS = 250;
constexpr double REST_AFTER_MS = 120000;
// After a rest, the missing particles come back in this many steps apart.
constexpr long long ENTRY_SPACING_STEPS = 30;
constexpr const char* GOLD_LIGHT = "#ffe48a";
constexpr const char* GOLD_ACCENT = "#e0a225";

// What a particle kind draws: its motifs and colours.
struct KindLook {
    std::vector<std::string> motifs;
    std::vector<std::string> colours;
};

using LookMaker = KindLook (*)(const Palette& palette, const std::string& light, const std::string& accent);

// How a kind looks and moves: radius = radius + spread * u.
struct KindRule {
    std::string_view kind;
    LookMaker look;
    double radius;
    double spread;
    double opacity;
    bool rises;
    bool sways;
};

template <const char* First, const char* Second = nullptr>
KindLook lightAndAccent(const Palette&, const std::string& light, const std::string& accent) {
    std::vector<std::string> motifs{First};
    if (Second != nullptr) motifs.emplace_back(Second);
    return {motifs, {light, accent}};
}

constexpr char SNOWFLAKE[] = "snowflake", BLOSSOM[] = "blossom", LANTERN[] = "lantern", STAR[] = "star",
               CRESCENT[] = "crescent", SUN[] = "sun";

KindLook leaves(const Palette& p, const std::string&, const std::string&) {
    return {{"leaf"}, {p.base, p.accent, "#e8b030"}};
}
KindLook bats(const Palette& p, const std::string&, const std::string&) {
    return {{"bat", "pumpkin"}, {"#1a1024", p.base}};
}
KindLook confetti(const Palette& p, const std::string&, const std::string&) {
    return {{"confetti", "firework"}, {p.accent, p.glow, p.base, "#7ee0a8"}};
}

constexpr KindRule KIND_RULES[] = {
    {"snow", lightAndAccent<SNOWFLAKE>, 4, 7, 0.8, false, false},
    {"petals", lightAndAccent<BLOSSOM>, 6, 7, 0.8, false, false},
    {"leaves", leaves, 6, 7, 0.8, false, false},
    {"bats", bats, 8, 8, 0.8, false, true},
    {"lanterns", lightAndAccent<LANTERN, STAR>, 9, 8, 0.75, true, true},
    {"stars", lightAndAccent<STAR, CRESCENT>, 6, 7, 0.8, false, false},
    {"confetti", confetti, 6, 7, 0.8, false, false},
    {"sunbeams", lightAndAccent<SUN>, 10, 14, 0.22, true, false},
};
// Any other name draws suns that fall.
constexpr KindRule OTHER_KIND = {"", lightAndAccent<SUN>, 6, 7, 0.8, false, false};

const KindRule& ruleFor(std::string_view kind) {
    for (const KindRule& rule : KIND_RULES)
        if (rule.kind == kind) return rule;
    return OTHER_KIND;
}

long long nearest(double value) { return static_cast<long long>(std::floor(value + 0.5)); }

}  // namespace

EffectsOverlay::EffectsOverlay(OverlayPorts ports, double drawEveryMs)
    : ports_(std::move(ports)), drawEveryMs_(drawEveryMs), canvas_(ports_.overlayPage.appendCanvas(CANVAS_ID)),
      reduce_(ports_.overlayPage.prefersReducedMotion()) {
    size();
    ports_.page.onResize([this] { size(); });
    ports_.page.onAnyInput([this] { noteInput(); });
    ports_.overlayPage.onUseChanged([this] {
        // Coming back to the window is using it.
        if (ports_.overlayPage.inUse())
            noteInput();
        else
            follow();
    });
    noteInput();
}

void EffectsOverlay::size() {
    const platform::WindowSize window = ports_.page.windowSize();
    width_ = static_cast<int>(window.width);
    height_ = static_cast<int>(window.height);
    if (canvas_.sizeFor(width_, height_)) drawn_ = false;
}

void EffectsOverlay::set(std::string_view kind, const Palette& palette, bool golden) {
    kind_ = reduce_ ? "none" : std::string(kind);
    particles_.clear();
    sprites_.clear();
    count_ = 0;
    stopFrames();
    // A canvas never drawn on is clear: its first clear would only make the
    // browser allocate its pixels before the first screen shows.
    if (drawn_) canvas_.context().clearRect(0, 0, width_, height_);
    drawn_ = false;
    if (kind_ == "none") {
        ports_.page.addClass(CANVAS_ID, "off");
        return;
    }
    ports_.page.removeClass(CANVAS_ID, "off");
    drawSprites(palette, golden);
    double count = std::min<double>(MAX_PARTICLES, width_ * static_cast<double>(height_) / AREA_PER_PARTICLE);
    if (kind_ == "sunbeams") count *= 0.4;
    count_ = static_cast<std::size_t>(nearest(count));
    for (std::size_t i = 0; i < count_; ++i) particles_.push_back(spawn(true));
    follow();
}

void EffectsOverlay::drawSprites(const Palette& palette, bool golden) {
    const std::string light = golden ? GOLD_LIGHT : palette.light;
    const std::string accent = golden ? GOLD_ACCENT : palette.accent;
    const KindLook look = ruleFor(kind_).look(palette, light, accent);
    for (const std::string& motif : look.motifs)
        for (const std::string& colour : look.colours) {
            sprites_.push_back(ports_.page.createImage(SPRITE_SIZE, SPRITE_SIZE));
            drawMotif(sprites_.back()->context(), motif, SPRITE_SIZE / 2.0, SPRITE_SIZE / 2.0, SPRITE_MOTIF_SIZE,
                      colour, accent);
        }
}

Particle EffectsOverlay::spawn(bool initial) {
    const auto u = [this] { return ports_.random(); };
    const KindRule& rule = ruleFor(kind_);
    const bool batLike = kind_ == "bats";
    Particle p;
    p.r = rule.radius + rule.spread * u();
    p.x = u() * width_;
    p.y = initial ? u() * height_ : (rule.rises ? height_ + 20.0 : -20.0);
    p.vx = (u() - 0.5) * (batLike ? 60 : 18);
    p.vy = batLike ? 10 : 18 + 30 * u();
    if (rule.rises) p.vy = -p.vy;
    p.rot = 6 * u();
    p.vr = (u() - 0.5) * 1.5;
    p.k = std::min(static_cast<int>(u() * static_cast<double>(sprites_.size())),
                   std::max(0, static_cast<int>(sprites_.size()) - 1));
    p.ph = 6 * u();
    return p;
}

// Frames run while there are particles to move, or to bring back in, and
// the player has the page in front of them.
void EffectsOverlay::follow() {
    const bool inUse = ports_.overlayPage.inUse();
    const bool wanted = (!particles_.empty() || (!resting_ && particles_.size() < count_)) && inUse;
    if (wanted && timer_ == 0) startFrames();
    if (!wanted && timer_ != 0) stopFrames();
    if (still_ != (resting_ || !inUse)) ports_.overlayPage.setStill(still_ = !still_);
}

void EffectsOverlay::startFrames() {
    last_ = ports_.clock.nowMs();
    timer_ = ports_.clock.setInterval(drawEveryMs_, [this, loop = loop_] { requestFrame(loop); });
}

void EffectsOverlay::stopFrames() {
    if (timer_ != 0) ports_.clock.clearTimer(timer_);
    timer_ = 0;
    framePending_ = false;
    ++loop_;
}

void EffectsOverlay::requestFrame(int loop) {
    if (framePending_) return;
    framePending_ = true;
    ports_.clock.requestFrame([this, loop](double timestampMs) {
        if (loop != loop_) return;
        framePending_ = false;
        frame(timestampMs);
        follow();
    });
}

void EffectsOverlay::noteInput() {
    if (restTimer_ != 0) ports_.clock.clearTimer(restTimer_);
    restTimer_ = ports_.clock.setTimeout(REST_AFTER_MS, [this] {
        restTimer_ = 0;
        resting_ = true;
        follow();
    });
    if (resting_) nextEntry_ = steps_;
    resting_ = false;
    follow();
}

void EffectsOverlay::frame(double timestampMs) {
    ranMs_ += std::clamp(timestampMs - last_, 0.0, MAX_CATCH_UP_MS);
    last_ = timestampMs;
    const auto due = static_cast<long long>(std::floor(ranMs_ * STEPS_PER_SECOND / 1000 + STEP_ROUNDING));
    if (due == steps_) return;
    platform::Canvas& context = canvas_.context();
    context.clearRect(0, 0, width_, height_);
    context.setGlobalAlpha(ruleFor(kind_).opacity);
    while (steps_ < due) step(steps_ + 1 == due);
    context.resetTransform();
    context.setGlobalAlpha(1);
    drawn_ = true;
}

// One display frame's motion; a particle that leaves the window comes back
// in from its start, or, at rest, is gone. Only the last step of a frame
// draws, each particle that is still in the window.
void EffectsOverlay::step(bool draws) {
    if (!resting_ && particles_.size() < count_ && steps_ >= nextEntry_) {
        particles_.push_back(spawn(false));
        nextEntry_ = steps_ + ENTRY_SPACING_STEPS;
    }
    const bool sways = ruleFor(kind_).sways;
    for (auto p = particles_.begin(); p != particles_.end();) {
        if (move(*p)) {
            if (draws) draw(*p, sways);
            ++p;
        } else if (resting_) {
            p = particles_.erase(p);
        } else {
            *p++ = spawn(false);
        }
    }
    ++steps_;
}

// Moves the particle on by a step; false once it has left the window.
bool EffectsOverlay::move(Particle& p) const {
    p.ph += STEP_S;
    p.x += (p.vx + 12 * std::sin(1.3 * p.ph)) * STEP_S;
    p.y += p.vy * STEP_S;
    p.rot += p.vr * STEP_S;
    return p.y <= height_ + 30 && p.y >= -40 && p.x >= -40 && p.x <= width_ + 40;
}

void EffectsOverlay::draw(const Particle& p, bool sways) {
    const double turn = sways ? 0.2 * std::sin(p.ph) : p.rot;
    const double c = std::cos(turn), s = std::sin(turn);
    platform::Canvas& context = canvas_.context();
    context.setTransform(c, s, -s, c, p.x, p.y);
    context.drawImage(*sprites_[static_cast<std::size_t>(p.k)], -p.r, -p.r, 2 * p.r, 2 * p.r);
}

}  // namespace tessmoor::meta
