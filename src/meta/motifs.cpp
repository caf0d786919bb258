/*
 * Draws small vector pictures by name and composes them into preview tiles. drawMotif() looks the
 * name up in a table, moves the origin to the wanted centre and calls a drawing function with a
 * Pen, which scales unit coordinates by the size. The functions may rotate and recolour the canvas
 * freely, because drawMotif() saves its state before and restores it after. paintItem() lays a
 * gradient, a frame for some styles and several motifs over one another.
 */
#include "meta/motifs.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "round_rect_path.hpp"

namespace tessmoor::meta {

namespace {

using platform::Canvas;
constexpr double PI = std::numbers::pi;
constexpr double TURN = 2 * PI;

// A motif drawn at the origin, in units of s.
struct Pen {
    Canvas& canvas;
    double s;
    std::string_view colour;
    std::string_view second;

    // Never thinner than one unit of the canvas, so that small motifs keep visible lines.
    void width(double w) const { canvas.setLineWidth(std::max(1.0, w * s)); }
    void line(double x0, double y0, double x1, double y1) const {
        canvas.moveTo(x0 * s, y0 * s);
        canvas.lineTo(x1 * s, y1 * s);
    }
    void circle(double x, double y, double r) const {
        // Starts at the arc's own first point, or a line would join the circle to the shape before
        // it.
        canvas.moveTo((x + r) * s, y * s);
        canvas.arc(x * s, y * s, r * s, 0, TURN);
    }
    void oval(double x, double y, double rx, double ry, double turn = 0) const {
        canvas.ellipse(x * s, y * s, rx * s, ry * s, turn, 0, TURN);
    }
    void fillCircle(std::string_view in, double x, double y, double r) const {
        canvas.setFillColor(in);
        canvas.beginPath();
        circle(x, y, r);
        canvas.fill();
    }
    void fillOval(std::string_view in, double x, double y, double rx, double ry) const {
        canvas.setFillColor(in);
        canvas.beginPath();
        oval(x, y, rx, ry);
        canvas.fill();
    }
    void fillBox(std::string_view in, double x, double y, double w, double h) const {
        canvas.setFillColor(in);
        canvas.fillRect(x * s, y * s, w * s, h * s);
    }
    void fillStar(std::string_view in, double x, double y, double r, int points = 5, double ratio = 0.45) const {
        canvas.setFillColor(in);
        // starPath() begins a path itself, so none is begun here.
        starPath(canvas, x * s, y * s, r * s, points, ratio);
        canvas.fill();
    }
    // Rays from radius `inner` to `outer` at angle k * step + offset.
    void rays(int count, double step, double inner, double outer) const {
        canvas.beginPath();
        for (int k = 0; k < count; ++k) {
            const double a = k * step;
            line(std::cos(a) * inner, std::sin(a) * inner, std::cos(a) * outer, std::sin(a) * outer);
        }
        canvas.stroke();
    }
};

void snowflake(const Pen& pen) {
    pen.canvas.setStrokeColor(pen.colour);
    pen.width(0.14);
    for (int arm = 0; arm < 6; ++arm) {
        // The turns add up: each arm is drawn straight up in a canvas turned 60 degrees further,
        // and after six the canvas is back where it began.
        pen.canvas.rotate(PI / 3);
        pen.canvas.beginPath();
        pen.line(0, 0, 0, -1);
        pen.line(0, -0.55, -0.28, -0.8);
        pen.line(0, -0.55, 0.28, -0.8);
        pen.canvas.stroke();
    }
}

void firework(const Pen& pen) {
    pen.canvas.setStrokeColor(pen.colour);
    pen.width(0.1);
    // Twelve rays at 30 degrees make the full turn.
    pen.rays(12, PI / 6, 0.3, 0.85);
    for (int k = 0; k < 12; ++k) {
        // 0.26 is about half the step between rays (0.52), so the dots sit in the gaps, at radius
        // 1 beyond the rays' ends at 0.85.
        const double a = k * PI / 6 + 0.26;
        pen.fillCircle(pen.second, std::cos(a), std::sin(a), 0.09);
    }
}

void crescent(const Pen& pen) {
    Canvas& c = pen.canvas;
    c.setFillColor(pen.colour);
    c.beginPath();
    pen.circle(0, 0, 0.8);
    pen.circle(0.35, -0.18, 0.66);  // cut out by the even-odd rule, whichever way it turns
    c.fill(platform::FillRule::EvenOdd);
    pen.fillStar(pen.second, 0.55, -0.45, 0.26);
}

void lantern(const Pen& pen) {
    Canvas& c = pen.canvas;
    c.setGlobalAlpha(0.35);
    pen.fillCircle(pen.second, 0, 0.1, 0.95);
    c.setGlobalAlpha(1);
    c.setStrokeColor(pen.colour);
    pen.width(0.08);
    c.beginPath();
    pen.line(0, -1, 0, -0.75);
    c.stroke();
    c.setFillColor(pen.colour);
    c.beginPath();
    c.moveTo(-0.3 * pen.s, -0.75 * pen.s);
    c.lineTo(0.3 * pen.s, -0.75 * pen.s);
    c.lineTo(0.42 * pen.s, -0.55 * pen.s);
    c.lineTo(-0.42 * pen.s, -0.55 * pen.s);
    c.closePath();
    c.fill();
    // Body first, then the smaller oval in the second colour over it, then the base.
    pen.fillOval(pen.colour, 0, 0.05, 0.42, 0.58);
    pen.fillOval(pen.second, 0, 0.05, 0.2, 0.36);
    pen.fillBox(pen.colour, -0.3, 0.6, 0.6, 0.12);
}

void blossom(const Pen& pen) {
    for (int petal = 0; petal < 5; ++petal) {
        // Five turns of 72 degrees bring the canvas back to its start.
        pen.canvas.rotate(TURN / 5);
        pen.fillOval(pen.colour, 0, -0.5, 0.32, 0.48);
    }
    // Drawn last, to cover the petals' inner ends.
    pen.fillCircle(pen.second, 0, 0, 0.22);
}

void sun(const Pen& pen) {
    pen.canvas.setStrokeColor(pen.second);
    pen.width(0.12);
    // The rays start at 0.62, clear of the disc's edge at 0.48.
    pen.rays(10, PI / 5, 0.62, 0.95);
    pen.fillCircle(pen.colour, 0, 0, 0.48);
}

void leaf(const Pen& pen) {
    Canvas& c = pen.canvas;
    const double s = pen.s;
    c.setFillColor(pen.colour);
    c.beginPath();
    c.moveTo(0, -1 * s);
    c.bezierCurveTo(0.9 * s, -0.5 * s, 0.7 * s, 0.5 * s, 0, 0.8 * s);
    // Mirrors the first curve back to the tip, closing the blade.
    c.bezierCurveTo(-0.7 * s, 0.5 * s, -0.9 * s, -0.5 * s, 0, -1 * s);
    c.fill();
    c.setStrokeColor(pen.second);
    pen.width(0.08);
    c.beginPath();
    // The stem runs to 1, past the blade's end at 0.8.
    pen.line(0, -0.8, 0, 1);
    pen.line(0, -0.1, 0.35, -0.4);
    pen.line(0, 0.25, -0.35, -0.05);
    c.stroke();
}

void pumpkin(const Pen& pen) {
    Canvas& c = pen.canvas;
    const double s = pen.s;
    // Three overlapping ovals form the body, from -0.9 to 0.9 across.
    for (const double x : {-0.42, 0.42, 0.0}) pen.fillOval(pen.colour, x, 0.1, 0.48, 0.68);
    c.setStrokeColor("rgba(0,0,0,.25)");
    pen.width(0.06);
    for (const double x : {-0.22, 0.22}) {
        c.beginPath();
        pen.oval(x, 0.1, 0.2, 0.62);
        c.stroke();
    }
    pen.fillBox("#3a6b2a", -0.08, -0.78, 0.16, 0.24);
    // With three points and a ratio of 0.5 the inner corners fall on the straight edges between
    // the tips, so each eye is a plain triangle.
    for (const double x : {-0.3, 0.3}) pen.fillStar(pen.second, x, 0, 0.14, 3, 0.5);
    c.setFillColor(pen.second);
    c.beginPath();
    c.moveTo(-0.4 * s, 0.32 * s);
    // Two curves between the same corners enclose the mouth; midway they pass 0.47 and 0.39, so it
    // is 0.08 thick there.
    c.quadraticCurveTo(0, 0.62 * s, 0.4 * s, 0.32 * s);
    c.quadraticCurveTo(0, 0.46 * s, -0.4 * s, 0.32 * s);
    c.fill();
}

void star(const Pen& pen) {
    pen.fillStar(pen.colour, 0, 0, 1);
    pen.fillStar(pen.second, 0, 0, 0.4);
}

void heart(const Pen& pen) {
    Canvas& c = pen.canvas;
    const double s = pen.s;
    c.setFillColor(pen.colour);
    c.beginPath();
    c.moveTo(0, 0.85 * s);
    c.bezierCurveTo(-1.2 * s, 0, -0.6 * s, -0.95 * s, 0, -0.35 * s);
    // The mirror image of the curve before, from the notch at the top back to the lower tip.
    c.bezierCurveTo(0.6 * s, -0.95 * s, 1.2 * s, 0, 0, 0.85 * s);
    c.fill();
}

void gift(const Pen& pen) {
    Canvas& c = pen.canvas;
    pen.fillBox(pen.colour, -0.75, -0.35, 1.5, 1.1);
    pen.fillBox(pen.second, -0.12, -0.35, 0.24, 1.1);
    pen.fillBox(pen.second, -0.75, -0.05, 1.5, 0.22);
    c.setFillColor(pen.second);
    c.beginPath();
    // The two loops of the bow tilt by half a radian in opposite directions.
    pen.oval(-0.25, -0.5, 0.25, 0.15, -0.5);
    pen.oval(0.25, -0.5, 0.25, 0.15, 0.5);
    c.fill();
}

void bat(const Pen& pen) {
    // Each row holds a control point and an end point, and each curve starts where the last one
    // ended. The final row ends at (0, -0.2), the starting point, so the outline closes; an edited
    // row must keep that chain.
    constexpr double CURVES[][4] = {{-0.4, -0.6, -1, -0.3}, {-0.75, -0.1, -0.8, 0.2}, {-0.5, 0, -0.3, 0.25},
                                    {0, 0.1, 0.3, 0.25},    {0.5, 0, 0.8, 0.2},       {0.75, -0.1, 1, -0.3},
                                    {0.4, -0.6, 0, -0.2}};
    Canvas& c = pen.canvas;
    const double s = pen.s;
    c.setFillColor(pen.colour);
    c.beginPath();
    c.moveTo(0, -0.2 * s);
    for (const auto& q : CURVES) c.quadraticCurveTo(q[0] * s, q[1] * s, q[2] * s, q[3] * s);
    c.fill();
}

void confetti(const Pen& pen) { pen.fillBox(pen.colour, -0.5, -0.25, 1, 0.5); }

struct Motif {
    std::string_view name;
    void (*draw)(const Pen&);
};

// A name is looked up from the front, and a new motif needs only its function and a row here.
constexpr Motif MOTIFS[] = {
    {"snowflake", snowflake}, {"firework", firework}, {"crescent", crescent}, {"lantern", lantern},
    {"blossom", blossom},     {"sun", sun},           {"leaf", leaf},         {"pumpkin", pumpkin},
    {"star", star},           {"heart", heart},       {"gift", gift},         {"bat", bat},
    {"confetti", confetti},
};

}  // namespace

void starPath(Canvas& canvas, double cx, double cy, double radius, int points, double ratio) {
    canvas.beginPath();
    for (int j = 0; j < 2 * points; ++j) {
        // Starts at -90 degrees, straight up, and alternates tips with inner corners. Five points
        // give ten corners 36 degrees apart; with radius 10 and ratio 0.45 the inner ones lie 4.5
        // from the centre.
        const double angle = -PI / 2 + j * PI / points;
        const double r = j % 2 == 0 ? radius : radius * ratio;
        const double x = cx + std::cos(angle) * r, y = cy + std::sin(angle) * r;
        if (j == 0)
            canvas.moveTo(x, y);
        else
            canvas.lineTo(x, y);
    }
    canvas.closePath();
}

void drawMotif(Canvas& canvas, std::string_view motif, double x, double y, double s, std::string_view colour,
               std::string_view second) {
    const auto found =
        std::find_if(std::begin(MOTIFS), std::end(MOTIFS), [motif](const Motif& m) { return m.name == motif; });
    // Leaves before save(), so an unknown name does not upset the balance of save and restore.
    if (found == std::end(MOTIFS)) return;
    canvas.save();
    canvas.translate(x, y);
    canvas.setRoundLines();
    found->draw(Pen{canvas, s, colour, second});
    canvas.restore();
}

void paintItem(Canvas& canvas, double w, double h, const Palette& palette, std::string_view motif,
               std::string_view style) {
    const double shorter = std::min(w, h);
    canvas.setFillGradient(platform::Gradient::linear(0, 0, w, h, {{0, palette.base}, {1, palette.deep}}));
    // Corners follow the shorter side: a tile of 100 x 50 gets a radius of 8.
    platform::roundRectPath(canvas, 0, 0, w, h, 0.16 * shorter);
    canvas.fill();
    if (style == "deluxe" || style == "supporter") {
        canvas.setStrokeColor("#ffe48a");
        // The minimum of 2 applies to tiles narrower than 40.
        canvas.setLineWidth(std::max(2.0, 0.05 * w));
        platform::roundRectPath(canvas, 2, 2, w - 4, h - 4, 0.14 * shorter);
        canvas.stroke();
    }
    canvas.setGlobalAlpha(0.18);
    // The multipliers scatter six copies the same way each time: in hundredths of the width and
    // height they sit at (0, 0), (37, 61), (74, 22), (11, 83), (48, 44) and (85, 5).
    for (int a = 0; a < 6; ++a)
        drawMotif(canvas, motif, (a * 37 % 100) / 100.0 * w, (a * 61 % 100) / 100.0 * h, 0.12 * w, palette.light);
    // Back to full opacity for the large motif in the middle.
    canvas.setGlobalAlpha(1);
    drawMotif(canvas, motif, w / 2, h / 2, 0.3 * shorter, palette.light, palette.accent);
}

}  // namespace tessmoor::meta
