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
constexpr double MAX_STEP_S = 0.05;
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

EffectsOverlay::EffectsOverlay(OverlayPorts ports)
    : ports_(std::move(ports)), canvas_(ports_.overlayPage.appendCanvas(CANVAS_ID)),
      reduce_(ports_.overlayPage.prefersReducedMotion()) {
    size();
    ports_.page.onResize([this] { size(); });
    ports_.overlayPage.onShown([this] { last_ = ports_.clock.nowMs(); });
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
    ++loop_;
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
    for (long long i = 0; i < nearest(count); ++i) particles_.push_back(spawn(true));
    last_ = ports_.clock.nowMs();
    requestFrame(loop_);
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

void EffectsOverlay::requestFrame(int loop) {
    ports_.clock.requestFrame([this, loop](double timestampMs) {
        if (loop != loop_) return;
        frame(timestampMs);
        requestFrame(loop);
    });
}

void EffectsOverlay::frame(double timestampMs) {
    const double dt = std::min(MAX_STEP_S, (timestampMs - last_) / 1000);
    last_ = timestampMs;
    if (ports_.overlayPage.hidden()) return;
    platform::Canvas& context = canvas_.context();
    context.clearRect(0, 0, width_, height_);
    const KindRule& rule = ruleFor(kind_);
    context.setGlobalAlpha(rule.opacity);
    for (Particle& p : particles_) {
        p.ph += dt;
        p.x += (p.vx + 12 * std::sin(1.3 * p.ph)) * dt;
        p.y += p.vy * dt;
        p.rot += p.vr * dt;
        if (p.y > height_ + 30 || p.y < -40 || p.x < -40 || p.x > width_ + 40)
            p = spawn(false);
        else
            draw(p, rule.sways);
    }
    context.resetTransform();
    context.setGlobalAlpha(1);
    drawn_ = true;
}

void EffectsOverlay::draw(const Particle& p, bool sways) {
    const double turn = sways ? 0.2 * std::sin(p.ph) : p.rot;
    const double c = std::cos(turn), s = std::sin(turn);
    platform::Canvas& context = canvas_.context();
    context.setTransform(c, s, -s, c, p.x, p.y);
    context.drawImage(*sprites_[static_cast<std::size_t>(p.k)], -p.r, -p.r, 2 * p.r, 2 * p.r);
}

}  // namespace tessmoor::meta
