// Plotting into the six views. This runs for every live body in every
// iteration, so it computes in place and allocates nothing.
#include "sim/main_views.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "common/numbers.h"
#include "physics/gravity_pass.h"
#include "sim/body_labels.h"
#include "sim/eight_places.h"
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

namespace {

constexpr std::uint32_t kOff = EightPlaces::kOff;
// Groups of eight rows placed ahead of their stores: enough to hide the cache
// misses of their pixels, few enough that the places stay in the first-level
// cache.
constexpr int kGroups = 4;
// From this many rows on, the pixels of one pass no longer stay in the cache
// until the next: they are fetched while the places are found.
constexpr int kFetchFromRows = 1024;

// The points of one view in one group.
inline void placePoint(const PlaceFrame& f, int v, std::int64_t x, std::int64_t y, EightPlaces& e,
                       int k) {
    if (!(x > 0 && x < f.widthTwips[v] && y > 0 && y < f.heightTwips[v])) {
        e.at[v][k] = kOff;
        return;
    }
    // Inside the twips the pixel is inside the buffer: widthPx = ceil(width / 15).
    const auto ux = static_cast<std::uint32_t>(x);
    const auto uy = static_cast<std::uint32_t>(y);
    e.at[v][k] = static_cast<std::uint32_t>((uy / Canvas::kTwipsPerPixel) * f.widthPx[v] +
                                            ux / Canvas::kTwipsPerPixel);
    e.twips[v][k] = std::uint64_t{ux} << 32 | uy;
}

// A miniature point at (numX / 20, numY / 20) twips, as CanvasSink::mini tests it.
inline void placeMini(const PlaceFrame& f, int v, std::int64_t numX, std::int64_t numY,
                      EightPlaces& e, int k) {
    if (!(numX > 0 && numX < 20 * f.widthTwips[v] && numY > 0 && numY < 20 * f.heightTwips[v])) {
        e.at[v][k] = kOff;
        return;
    }
    placePoint(f, v, numX / 20, numY / 20, e, k);
}

}  // namespace

/// Puts the marker points into the main view's buffer and remembers its last point.
class BodyPlotter::BufferSink {
  public:
    BufferSink(Target& main, const PlaceFrame& f) : main_(main), f_(f) {}

    void markers(std::int64_t x, std::int64_t y, std::uint32_t colour) {
        point(x + 15, y, colour);
        point(x - 15, y, colour);
        point(x, y + 15, colour);
        point(x, y - 15, colour);
    }

  private:
    void point(std::int64_t x, std::int64_t y, std::uint32_t colour) {
        EightPlaces e;
        placePoint(f_, 0, x, y, e, 0);
        if (e.at[0][0] == kOff) return;
        main_.pixels[e.at[0][0]] = colour;
        main_.last = e.twips[0][0];
    }
    Target& main_;
    const PlaceFrame& f_;
};

// bodyPoints' places of row i, into lane k.
void BodyPlotter::placeLane(const physics::BodyTable& t, int i, EightPlaces& e, int k) const {
    const ViewFrame& frame = frame_;
    const PlaceFrame& f = places_;
    const Scaled s = scaled(frame, common::floorInt16(t.PosX[i]), common::floorInt16(t.PosY[i]),
                            common::floorInt16(t.PosZ[i]));
    const std::uint32_t own = common::packRgb(bodyColour(world_, i));
    const bool craft = activeCraft(t, i);
    const bool shown = !craft || frame.craftVisible;
    e.own[k] = own;
    e.colour[k] = craft ? f.craftColour : own;
    e.mini[k] = e.colour[k];
    if (frame.greyMiniature) e.mini[k] = i == frame.focus ? f.greySelected : f.greyOther;
    const unsigned lane = 1u << k;
    e.craft = craft ? e.craft | lane : e.craft & ~lane;
    if (shown) {
        placePoint(f, 0, s.X, s.Y, e, k);
        const TwipPoint edge = edgePoint(s);
        placePoint(f, 1, edge.x, edge.y, e, k);
        // A craft's marker in the side view is mirrored against the body points.
        const TwipPoint side = sidePoint(s, craft);
        placePoint(f, 2, side.x, side.y, e, k);
        placeMini(f, 3, 10 * f.widthTwips[3] + s.xs, 10 * f.heightTwips[3] + s.ys, e, k);
    } else {
        for (int v = 0; v < 4; ++v)
            e.at[v][k] = kOff;
    }
    placeMini(f, 4, 24000 - s.zs, 10 * f.heightTwips[4] + s.ys, e, k);
    placeMini(f, 5, 10 * f.widthTwips[5] + s.xs, 24000 + s.zs, e, k);
}

// The places of rows base..base+7 up to `top`, with their markers; every
// pixel that will be written is fetched meanwhile when `fetch` says so.
void BodyPlotter::placeGroup(const Target (&targets)[kViews], const physics::BodyTable& t, int base,
                             int top, bool fetch, EightPlaces& e,
                             std::uint8_t (&markers)[8]) const {
    if (wide_) {
        placeEight(places_, t, base, top, e);
    } else {
        e.live = 0;
        e.placed = 0;
        for (int k = 0; k < 8 && base + k <= top; ++k)
            if (t.Dead[base + k] == 0) e.live |= 1u << k;
    }
    for (int k = 0; k < 8; ++k) {
        if (!(e.live >> k & 1)) continue;
        const int row = base + k;
        if (!(e.placed >> k & 1)) placeLane(t, row, e, k);
        markers[k] = 0;
        // A body that is no craft is drawn, so its main point says whether it is inside.
        if (frame_.markersDue && !(e.craft >> k & 1) && e.at[0][k] != kOff) {
            if (row == frame_.focus) markers[k] |= 1;
            if (static_cast<double>(row) == frame_.tagValue) markers[k] |= 2;
        }
        if (!fetch) continue;
        for (int v = 0; v < kViews; ++v)
            if (e.at[v][k] != kOff) __builtin_prefetch(targets[v].pixels + e.at[v][k], 1);
    }
}

// The stores of bodyPoints for the group, in its order: rows downward, and
// for each row its views in turn.
void BodyPlotter::storeGroup(Target (&targets)[kViews], const physics::BodyTable& t, int base,
                             const EightPlaces& e, const std::uint8_t (&markers)[8]) const {
    for (int k = 7; k >= 0; --k) {
        if (!(e.live >> k & 1)) continue;
        const auto put = [&](int v, std::uint32_t colour) {
            const std::uint32_t at = e.at[v][k];
            if (at == kOff) return;
            targets[v].pixels[at] = colour;
            targets[v].last = e.twips[v][k];
        };
        put(0, e.colour[k]);
        if (markers[k] != 0) {
            const auto x = static_cast<std::int64_t>(e.twips[0][k] >> 32);
            const auto y = static_cast<std::int64_t>(e.twips[0][k] & 0xFFFFFFFF);
            BufferSink sink(targets[0], places_);
            if (markers[k] & 1) sink.markers(x, y, focusMarker_);
            if (markers[k] & 2) {
                const int i = base + k;
                const Rgb light = common::rgbClamped(
                    (t.ColR[i] + 255.0) / 2, (t.ColG[i] + 255.0) / 2, (t.ColB[i] + 255.0) / 2);
                sink.markers(x, y, common::packRgb(light));
            }
        }
        put(1, e.colour[k]);
        put(2, e.colour[k]);
        put(3, e.mini[k]);
        put(4, e.own[k]);
        put(5, e.own[k]);
    }
}

BodyPlotter::BodyPlotter(form::World& world) : world_(world) {}

bool BodyPlotter::begin(const ViewFrame& frame) {
    frame_ = frame;
    direct_ = !frame.labelling;
    focusMarker_ = common::packRgb(frame.focusMarker);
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

    places_.scale = frame.scale;
    places_.base = frame.base;
    places_.craftVisible = frame.craftVisible;
    places_.greyMiniature = frame.greyMiniature;
    places_.focus = frame.focus;
    places_.craftColour = common::packRgb(frame.craftColour);
    places_.greySelected = common::packRgb(kGreySelected);
    places_.greyOther = common::packRgb(kGreyOther);
    for (int v = 0; v < kViews; ++v) {
        places_.widthTwips[v] = targets_[v].widthTwips;
        places_.heightTwips[v] = targets_[v].heightTwips;
        places_.widthPx[v] = targets_[v].widthPx;
    }
    wide_ = eightPlacesRun(places_);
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
    top = std::min(top, physics::kMaxRow);
    const bool fetch = top >= kFetchFromRows;
    EightPlaces groups[kGroups];
    std::uint8_t markers[kGroups][8];
    for (int base = top / 8 * 8; top >= 0 && base >= 0;) {
        int n = 0;
        for (; n < kGroups && base >= 0; ++n, base -= 8)
            placeGroup(targets, t, base, top, fetch, groups[n], markers[n]);
        for (int g = 0; g < n; ++g)
            storeGroup(targets, t, base + 8 * (n - g), groups[g], markers[g]);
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
