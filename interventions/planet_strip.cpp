// The planet strip: its tick, which fills the slots and draws them into
// PicWorld, and the handlers of its zoom and period boxes.
#include "interventions/planet_strip.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "common/text_format.h"
#include "physics/radius_model.h"

namespace interventions {

namespace {

using common::Rgb;

/// The label origin x0 of a tick; slot k is centred at 1100 k + x0.
constexpr double kOriginX = -444;
constexpr double kCentreY = 970;

/// One tick's drawing surface: points in twips, rounded down.
class StripCanvas {
  public:
    explicit StripCanvas(form::World& world)
        : canvas_(world.form.PicWorld.canvas),
          width_(world.form.PicWorld.place().width),
          height_(world.form.PicWorld.place().height) {}

    /// A point that has no place (a body of no finite size) is not drawn.
    void plot(double x, double y, Rgb colour) {
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        canvas_.plot(twip(x), twip(y), colour);
    }
    /// Rings and the Sun's halo are drawn only inside the picture.
    void plotInside(double x, double y, Rgb colour) {
        if (x > 0 && x < width_ && y > 0 && y < height_) plot(x, y, colour);
    }
    void print(double x, double y, const std::string& text, Rgb colour) {
        canvas_.currentX = x;
        canvas_.currentY = y;
        canvas_.foreColour = colour;
        canvas_.print(text);
    }
    controls::Font& font() { return canvas_.font; }

  private:
    static int twip(double v) { return static_cast<int>(common::clampInt32(common::intFloor(v))); }
    controls::Canvas& canvas_;
    double width_;
    double height_;
};

/// Fills slots 1..13 with the live rows from the selected one up, then from
/// the Sun up to the row before the selected one.
void fillSlots(form::World& world, int selected) {
    const auto& t = world.table;
    auto& strip = world.strip;
    int filled = 0;
    const auto take = [&](int i) {
        ++filled;
        strip.StripRow[filled] = static_cast<std::int16_t>(i);
        strip.StripName[filled] = t.BodyName[i];
        strip.StripSize[filled] = 200 * physics::Squash(t.Mass[i], t.BodyName[i], i, t);
    };
    const int top = std::min<int>(world.run.TopIndex, physics::kMaxRow);
    for (int i = selected; i <= top && filled < kStripSlots; ++i)
        if (t.Dead[i] == 0) take(i);
    for (int i = 2; i < selected && filled < kStripSlots; ++i)
        if (t.Dead[i] == 0) take(i);
}

/// The name under or over slot k as the naming options ask; nothing with option 6.
std::string slotName(const form::Form& f, const std::string& name, int k) {
    const int option = f.OptUpGroup.selectedIndex();
    if (option == 3 || option == 4 || option == 5) return name + " " + common::numToText(k);
    if (option == 6) return {};
    return name;
}

/// Sines and cosines of v / divisor for v = from..to. Every tick draws the
/// same angles, so each table is computed once.
struct AngleTable {
    AngleTable(int from, int to, double divisor) {
        for (int v = from; v <= to; ++v) {
            sines.push_back(std::sin(v / divisor));
            cosines.push_back(std::cos(v / divisor));
        }
    }
    std::vector<double> sines;
    std::vector<double> cosines;
};

/// Ring of a body (v = 1..132, angle v / 21), of a heavy body (1..264, / 42),
/// of the Sun (2150..2250, / 350), the Sun's halo (200..250, / 70), and the
/// crater rings (1..22, / 3.5 and 1..63, / 10).
const AngleTable& ringAngles() {
    static const AngleTable t(1, 132, 21);
    return t;
}
const AngleTable& heavyRingAngles() {
    static const AngleTable t(1, 264, 42);
    return t;
}
const AngleTable& sunRingAngles() {
    static const AngleTable t(2150, 2250, 350);
    return t;
}
const AngleTable& haloAngles() {
    static const AngleTable t(200, 250, 70);
    return t;
}
const AngleTable& craterRimAngles() {
    static const AngleTable t(1, 22, 3.5);
    return t;
}
const AngleTable& craterRingAngles() {
    static const AngleTable t(1, 63, 10);
    return t;
}

/// Values a tick carries from one slot to the next.
struct TickCarry {
    double density = 0;
    double fx = 0;  ///< foreshortening of the crater rings
    double fy = 0;
};

/// The craters of body i in slot centre cx with disc size S and zoom s, from
/// the latest slot down. Each crater draws two numbers; an unplaced one draws
/// two more for its place, which it keeps from then on.
void drawCraters(form::World& world, StripCanvas& out, int i, double cx, double S, double s,
                 TickCarry& carry) {
    auto& t = world.table;
    const StripColours shades = stripColours(t, i);
    for (int u = std::min<int>(t.Impacts[i], physics::kCraterSlots - 1); u >= 1; --u) {
        const double z = t.CraterSize[u][i];
        const double q1 = std::sqrt(static_cast<double>(world.rng.draw()));
        const double q2 = std::sqrt(static_cast<double>(world.rng.draw()));
        double cxPlace = t.CraterX[u][i];
        double cyPlace = t.CraterY[u][i];
        if (t.CraterX[u][i] == 0) {
            cyPlace = std::sin(6.3 * static_cast<double>(world.rng.draw())) * q1;
            cxPlace = std::cos(6.3 * static_cast<double>(world.rng.draw())) * q2;
            t.CraterX[u][i] = cxPlace;
            t.CraterY[u][i] = cyPlace;
        }
        const double px = cxPlace * 12 * s * S + cx;
        const double py = cyPlace * 12 * s * S + kCentreY;

        if (z < 16) {
            if (z > 10) out.plot(px, py, shades.light);
            const auto cross = [&](double d) {
                out.plot(px + d, py, shades.third);
                out.plot(px - d, py, shades.third);
                out.plot(px, py + d, shades.third);
                out.plot(px, py - d, shades.third);
            };
            if (z >= 1) cross(15);
            if (z > 10) cross(30);
        }
        if (S > 0) {
            carry.fx = 0.9 - std::fabs(t.CraterX[u][i]) / S;
            carry.fy = 0.9 - std::fabs(t.CraterY[u][i]) / S;
        }
        const double e = z / 2000;
        const auto ring = [&](const AngleTable& angles, double widen, Rgb colour) {
            for (std::size_t j = 0; j < angles.sines.size(); ++j)
                out.plot(px + carry.fx * angles.sines[j] * S * widen * e * 40,
                         py + carry.fy * angles.cosines[j] * S * widen * e * 40, colour);
        };
        if (z >= 16) ring(craterRimAngles(), 1, shades.half);
        if (z >= 100) ring(craterRingAngles(), 2, shades.third);
        if (z >= 200) ring(craterRingAngles(), 4, shades.third);
    }
}

/// Slot k: name, density figure, centre dot, and unless the body is a craft
/// its craters and ring (the Sun's with its cross and halo).
void drawSlot(form::World& world, StripCanvas& out, int k, double s, TickCarry& carry) {
    const auto& t = world.table;
    const form::Form& f = world.form;
    const int i = physics::clampRow(world.strip.StripRow[static_cast<std::size_t>(k)]);
    const double S = world.strip.StripSize[static_cast<std::size_t>(k)];
    const double cx = slotCentreX(k);
    const double lx = kSlotWidthTwips * k + 2 * kOriginX;
    const bool odd = k % 2 == 1;
    const StripColours shades = stripColours(t, i);

    const std::string name = slotName(f, world.strip.StripName[static_cast<std::size_t>(k)], k);
    if (f.OptUpGroup.selectedIndex() != 6) out.print(lx, odd ? 80 : 1620, name, shades.body);

    // An empty slot shows the density of the slot before it.
    if (S != 0) carry.density = 1e15 * t.Mass[i] / (14 * std::pow(S / s, 3.0));
    std::string figure = common::numToText(common::intFloor(carry.density * 1.5925));
    figure.resize(std::min<std::size_t>(figure.size(), 4));
    const double fontSize = out.font().size;
    out.font().size = std::floor(fontSize * 0.667);
    if (f.CHdensity.checked()) out.print(lx, odd ? 330 : 1410, figure, shades.pale);
    out.font().size = fontSize;

    out.plot(cx, kCentreY, shades.body);

    const bool sun = i == 2;
    const AngleTable* ring = &ringAngles();
    if (sun) {
        for (int n = 255; n >= 15; n -= 15) {
            const auto c = static_cast<std::uint8_t>(255 - n);
            const Rgb grey{c, c, c};
            out.plot(cx + n, kCentreY, grey);
            out.plot(cx - n, kCentreY, grey);
            out.plot(cx, kCentreY + n, grey);
            out.plot(cx, kCentreY - n, grey);
        }
        ring = &sunRingAngles();
    }
    if (t.CraftClass[i] != 0) return;
    if (!sun && t.Mass[i] > 1e-4) ring = &heavyRingAngles();

    drawCraters(world, out, i, cx, S, s, carry);

    for (std::size_t v = 0; v < ring->sines.size(); ++v)
        out.plotInside(cx + ring->cosines[v] * 20 * S * s, kCentreY + ring->sines[v] * 20 * S * s,
                       shades.body);
    if (sun) {
        const AngleTable& halo = haloAngles();
        for (std::size_t w = 0; w < halo.sines.size(); ++w)
            out.plotInside(cx + halo.cosines[w] * 20 * S, kCentreY + halo.sines[w] * 20 * S,
                           shades.body);
    }
}

}  // namespace

double slotCentreX(int k) {
    return kSlotWidthTwips * k + kOriginX;
}

std::optional<int> stripBodyAt(const form::World& world, double x, double y) {
    const controls::Control& strip = world.form.PicWorld;
    if (!(y > 0 && y < strip.place().height)) return std::nullopt;
    // Each slot reaches half way to its neighbours.
    const double k = std::floor((x - slotCentreX(0)) / kSlotWidthTwips + 0.5);
    if (!(k >= 1 && k <= kStripSlots)) return std::nullopt;
    const int row = world.strip.StripRow[static_cast<std::size_t>(k)];
    if (row < 2 || row > physics::kMaxRow || world.table.Dead[row] != 0) return std::nullopt;
    return row;
}

StripColours stripColours(const physics::BodyTable& t, int i) {
    const double r = common::roundHalfEven(t.ColR[i]);
    const double g = common::roundHalfEven(t.ColG[i]);
    const double b = common::roundHalfEven(t.ColB[i]);
    const auto pale = [](float c) { return common::intFloor((static_cast<double>(c) + 191) / 3); };
    return StripColours{
        common::rgbClamped(r, g, b),
        common::rgbClamped(pale(t.ColR[i]), pale(t.ColG[i]), pale(t.ColB[i])),
        common::rgbClamped(r / 2, g / 2, b / 2),
        common::rgbClamped(r / 3, g / 3, b / 3),
        common::rgbClamped((r + 255) * 2 / 3, 255, (2 * b + 255) / 3),
    };
}

void stripTick(form::World& world) {
    form::Form& f = world.form;
    auto& strip = world.strip;
    // A period from an edited file outside 15..15000 would stop the timer (0)
    // or is not a period at all; the timer keeps to the box's own limits.
    f.TimWo.setInterval(std::clamp<int>(strip.StripPeriod, kStripPeriodMin, kStripPeriodMax));
    if (!f.ChWorld.checked()) return;

    strip.StripRow.fill(0);
    strip.StripName.fill("~");
    strip.StripSize.fill(0);
    if (f.Hcelest.value() < 2) return;
    f.PicWorld.canvas.clear();

    fillSlots(world, physics::clampRow(f.Hcelest.value()));
    const double s = common::val(f.TXbzOO.text()) / 4;
    StripCanvas out(world);
    TickCarry carry;
    for (int k = 1; k <= kStripSlots; ++k)
        drawSlot(world, out, k, s, carry);
}

void stripZoomChanged(form::World& world) {
    auto& box = world.form.TXbzOO;
    if (common::val(box.text()) < 0.01) box.setText("100");
}

void stripZoomDoubleClicked(form::World& world) {
    auto& box = world.form.TXbzOO;
    box.setText(common::numToText(common::val(box.text()) / 4));
}

void stripPeriodLeft(form::World& world) {
    auto& box = world.form.Text14;
    const double n = common::val(box.text());
    if (n < kStripPeriodMin) box.setText(std::to_string(kStripPeriodMin));
    if (n > kStripPeriodMax) box.setText(std::to_string(kStripPeriodMax));
    world.strip.StripPeriod = common::toInt16(common::val(box.text()));
}

}  // namespace interventions
