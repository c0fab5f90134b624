// Plotting into the six views. This runs for every live body in every
// iteration, so it computes in place and allocates nothing.
#include "sim/main_views.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "common/numbers.h"
#include "physics/gravity_pass.h"
#include "sim/body_labels.h"
#include "sim/view_places.h"

namespace sim {

namespace {

using common::Rgb;
using controls::Canvas;

constexpr common::Rgb kGreySelected{255, 255, 255};
constexpr common::Rgb kGreyOther{77, 77, 77};

/// The canvas a view draws into.
Canvas& viewCanvas(form::Form& f, View v) {
    switch (v) {
        case View::Main:
            return f.surface;
        case View::Edge:
            return f.PiZX.canvas;
        case View::Side:
            return f.PiZY.canvas;
        case View::MiniXY:
            return f.LOxy.canvas;
        case View::MiniZY:
            return f.LoZY.canvas;
        case View::MiniZX:
            break;
    }
    return f.LoZX.canvas;
}

/// Puts points straight into the canvases, one plot call each.
class CanvasSink {
  public:
    explicit CanvasSink(form::World& world) : world_(world), f_(world.form) {}

    using Colour = Rgb;
    static Colour colour(Rgb c) { return c; }

    void point(View v, std::int64_t x, std::int64_t y, Rgb colour) {
        if (v == View::Main) {
            if (insideMainView(x, y))
                f_.surface.plot(static_cast<int>(x), static_cast<int>(y), colour);
            return;
        }
        Canvas& c = canvas(v);
        if (x > 0 && x < c.widthTwips() && y > 0 && y < c.heightTwips())
            c.plot(static_cast<int>(x), static_cast<int>(y), colour);
    }
    /// A miniature point at (numX / 20, numY / 20) twips. The miniatures place
    /// points at W / 2 + xs / 20 and the like; with whole numerators the test
    /// and the twip below are exact in integers (a point never lies within
    /// 1/20 of a twip of a boundary without being on it).
    void mini(View v, std::int64_t numX, std::int64_t numY, Rgb colour) {
        Canvas& c = canvas(v);
        if (numX > 0 && numX < 20 * std::int64_t{c.widthTwips()} && numY > 0 &&
            numY < 20 * std::int64_t{c.heightTwips()})
            c.plot(static_cast<int>(numX / 20), static_cast<int>(numY / 20), colour);
    }
    /// Twentieths of a twip of half a view's width or height.
    std::int64_t halfWidth(View v) const { return 10 * std::int64_t{canvas(v).widthTwips()}; }
    std::int64_t halfHeight(View v) const { return 10 * std::int64_t{canvas(v).heightTwips()}; }
    void label(std::int64_t x, std::int64_t y, int i) {
        const auto clampTwips = [](std::int64_t v) {
            return static_cast<int>(v < -2000000000 ? -2000000000
                                                    : (v > 2000000000 ? 2000000000 : v));
        };
        NamePlanet(world_, clampTwips(x), clampTwips(y), i);
    }

  private:
    Canvas& canvas(View v) const { return viewCanvas(f_, v); }
    form::World& world_;
    form::Form& f_;
};

template <typename Sink>
void markers(Sink& sink, std::int64_t x, std::int64_t y, typename Sink::Colour colour) {
    sink.point(View::Main, x + 15, y, colour);
    sink.point(View::Main, x - 15, y, colour);
    sink.point(View::Main, x, y + 15, colour);
    sink.point(View::Main, x, y - 15, colour);
}

// The points of one body in the six views, with its markers and label.
template <typename Sink>
void bodyPoints(Sink& sink, const form::World& world, const ViewFrame& frame, std::int16_t x,
                std::int16_t y, std::int16_t z, int i) {
    i = physics::clampRow(i);
    const auto& t = world.table;
    const Scaled s = scaled(frame, x, y, z);
    const auto own = sink.colour(bodyColour(world, i));
    const bool craft = activeCraft(t, i);
    const bool shown = !craft || frame.craftVisible;
    const auto colour = craft ? sink.colour(frame.craftColour) : own;

    if (shown) sink.point(View::Main, s.X, s.Y, colour);

    if (!craft && frame.markersDue && insideMainView(s.X, s.Y)) {
        if (i == frame.focus) markers(sink, s.X, s.Y, sink.colour(frame.focusMarker));
        if (static_cast<double>(i) == frame.tagValue) {
            const Rgb light = common::rgbClamped((t.ColR[i] + 255.0) / 2, (t.ColG[i] + 255.0) / 2,
                                                 (t.ColB[i] + 255.0) / 2);
            markers(sink, s.X, s.Y, sink.colour(light));
        }
    }

    if (frame.labelling) sink.label(s.X, s.Y, i);

    if (shown) {
        const TwipPoint edge = edgePoint(s);
        sink.point(View::Edge, edge.x, edge.y, colour);
        // A craft's marker in the side view is mirrored against the body points.
        const TwipPoint side = sidePoint(s, craft);
        sink.point(View::Side, side.x, side.y, colour);
        auto mini = colour;
        if (frame.greyMiniature) mini = sink.colour(i == frame.focus ? kGreySelected : kGreyOther);
        sink.mini(View::MiniXY, sink.halfWidth(View::MiniXY) + s.xs,
                  sink.halfHeight(View::MiniXY) + s.ys, mini);
    }
    sink.mini(View::MiniZY, 24000 - s.zs, sink.halfHeight(View::MiniZY) + s.ys, own);
    sink.mini(View::MiniZX, sink.halfWidth(View::MiniZX) + s.xs, 24000 + s.zs, own);
}

}  // namespace

Rgb bodyColour(const form::World& world, int i) {
    const auto& t = world.table;
    return common::rgbClamped(t.ColR[i], t.ColG[i], t.ColB[i]);
}

ViewFrame viewFrame(const form::World& world) {
    return viewFrame(world, common::val(world.form.TxTag.text()));
}

ViewFrame viewFrame(const form::World& world, double tagValue) {
    const auto& run = world.run;
    const auto& f = world.form;
    ViewFrame v;
    v.scale = run.MainScale;
    v.base = static_cast<std::int64_t>(common::toInt32(1152 * run.MainScale)) + 4608;
    // A period of 0 would divide by zero; it means no markers.
    if (run.MarkerPeriod != 0) {
        const double q = static_cast<double>(run.Iteration) / run.MarkerPeriod;
        v.markersDue = q == std::floor(q);
    }
    v.tagValue = tagValue;
    v.focus = run.Focus;
    v.labelling = run.LabelPass == 7;
    v.greyMiniature = f.OptUp[7].selected();
    v.craftVisible = run.BlinkPhase == 1 || run.BlinkPhase == 2;
    v.craftColour = run.BlinkPhase == 1 ? f.Command2.backColour() : f.Command11.backColour();
    v.focusMarker = bodyColour(world, 0);
    return v;
}

void BomBA(form::World& world, const ViewFrame& frame, std::int16_t x, std::int16_t y,
           std::int16_t z, int i) {
    CanvasSink sink(world);
    bodyPoints(sink, world, frame, x, y, z, i);
}

void BomBA(form::World& world, std::int16_t x, std::int16_t y, std::int16_t z, int i) {
    BomBA(world, viewFrame(world), x, y, z, i);
}

void BomBB(form::World& world, const ViewFrame& frame, std::int16_t x, std::int16_t y,
           std::int16_t z, int i) {
    i = physics::clampRow(i);
    CanvasSink sink(world);
    const Scaled s = scaled(frame, x, y, z);
    const Rgb colour = bodyColour(world, i);
    sink.point(View::Main, s.X, s.Y, colour);
    const TwipPoint edge = edgePoint(s);
    const TwipPoint side = sidePoint(s, true);
    sink.point(View::Edge, edge.x, edge.y, colour);
    sink.point(View::Side, side.x, side.y, colour);
    sink.mini(View::MiniXY, sink.halfWidth(View::MiniXY) + s.xs,
              sink.halfHeight(View::MiniXY) + s.ys, colour);
    sink.mini(View::MiniZY, 24000 + s.zs, sink.halfHeight(View::MiniZY) + s.ys, colour);
    sink.mini(View::MiniZX, sink.halfWidth(View::MiniZX) + s.xs, 24000 + s.zs, colour);
}

void BomBB(form::World& world, std::int16_t x, std::int16_t y, std::int16_t z, int i) {
    BomBB(world, viewFrame(world), x, y, z, i);
}

/// Puts points into buffers whose sizes were read once per pass, and
/// remembers each view's last point for the end of the pass.
class BodyPlotter::BufferSink {
  public:
    explicit BufferSink(Target (&targets)[kViews]) : targets_(targets) {}

    using Colour = std::uint32_t;
    static Colour colour(Rgb c) { return common::packRgb(c); }

    void point(View v, std::int64_t x, std::int64_t y, Colour colour) {
        Target& t = targets_[static_cast<int>(v)];
        if (x > 0 && x < t.widthTwips && y > 0 && y < t.heightTwips) put(t, x, y, colour);
    }
    void mini(View v, std::int64_t numX, std::int64_t numY, Colour colour) {
        Target& t = targets_[static_cast<int>(v)];
        if (numX > 0 && numX < 20 * t.widthTwips && numY > 0 && numY < 20 * t.heightTwips)
            put(t, numX / 20, numY / 20, colour);
    }
    std::int64_t halfWidth(View v) const { return 10 * targets_[static_cast<int>(v)].widthTwips; }
    std::int64_t halfHeight(View v) const { return 10 * targets_[static_cast<int>(v)].heightTwips; }
    void label(std::int64_t, std::int64_t, int) {}  // a labelling pass never comes here

  private:
    // Inside the twips the pixel is inside the buffer: widthPx = ceil(width / 15).
    static void put(Target& t, std::int64_t x, std::int64_t y, Colour colour) {
        const auto ux = static_cast<std::uint32_t>(x);
        const auto uy = static_cast<std::uint32_t>(y);
        t.pixels[static_cast<std::size_t>(uy / Canvas::kTwipsPerPixel) * t.widthPx +
                 ux / Canvas::kTwipsPerPixel] = colour;
        t.last = std::uint64_t{ux} << 32 | uy;
    }
    Target (&targets_)[kViews];
};

BodyPlotter::BodyPlotter(form::World& world) : world_(world) {}

bool BodyPlotter::begin(const ViewFrame& frame) {
    frame_ = frame;
    direct_ = !frame.labelling;
    for (int v = 0; v < kViews; ++v) {
        Canvas& c = viewCanvas(world_.form, static_cast<View>(v));
        Target& t = targets_[v];
        t.canvas = &c;
        t.pixels = c.pixels().data();
        t.widthPx = c.widthPx();
        t.widthTwips = c.widthTwips();
        t.heightTwips = c.heightTwips();
        t.last = Target::kNone;
        if (c.recording()) direct_ = false;
    }
    // The main view is the part of the surface left of and above its bounds.
    Target& main = targets_[0];
    if (main.widthTwips < form::kMainViewWidthTwips ||
        main.heightTwips < form::kMainViewHeightTwips)
        direct_ = false;
    main.widthTwips = form::kMainViewWidthTwips;
    main.heightTwips = form::kMainViewHeightTwips;
    return direct_;
}

void BodyPlotter::drawAll(const physics::BodyTable& t, int top) {
    if (!direct_) {
        physics::drawLiveBodies(t, top,
                                [this](std::int16_t x, std::int16_t y, std::int16_t z, int i) {
                                    BomBA(world_, frame_, x, y, z, i);
                                });
        return;
    }
    // A local copy: no pixel written can alias it, so it stays at hand.
    Target targets[kViews];
    std::copy(std::begin(targets_), std::end(targets_), std::begin(targets));
    BufferSink sink(targets);
    for (int i = std::min(top, physics::kMaxRow); i >= 0; --i) {
        if (t.Dead[i] != 0) continue;
        bodyPoints(sink, world_, frame_, common::floorInt16(t.PosX[i]),
                   common::floorInt16(t.PosY[i]), common::floorInt16(t.PosZ[i]), i);
    }
    for (int v = 0; v < kViews; ++v) {
        const Target& done = targets[v];
        if (done.last == Target::kNone) continue;
        done.canvas->currentX = static_cast<std::int32_t>(done.last >> 32);
        done.canvas->currentY = static_cast<std::int32_t>(done.last & 0xFFFFFFFF);
        done.canvas->touch();
    }
}

}  // namespace sim
