// Which view the mouse is over decides what its click and wheel do.
#include "program/pointer.h"

#include <algorithm>
#include <cmath>

#include "common/text_format.h"
#include "focus/focus_places.h"
#include "interventions/planet_strip.h"
#include "program/find_body.h"
#include "sim/view_places.h"

namespace program {

namespace {

constexpr int kMostNotches = 100;

/// The main views' scale, as the box `TxMscale` takes it, and the factor a
/// notch of the wheel (with Ctrl, the large step) changes it by.
constexpr double kMainScaleMin = 0.1;
constexpr double kMainScaleMax = 20;
constexpr double kMainZoomStep = 1.25;
constexpr double kMainZoomLargeStep = 2;

enum class Picking { None, Click, DoubleClick };

Picking pickingIn(const form::World& world, const controls::Canvas& view) {
    const form::Form& f = world.form;
    if (&view == &f.surface || &view == &f.PiZX.canvas || &view == &f.PiZY.canvas ||
        &view == &f.PicWorld.canvas)
        return Picking::Click;
    // A single click on the focus pictures keeps clearing them.
    if (&view == &f.PicMoon.canvas || &view == &f.PicSide.canvas) return Picking::DoubleClick;
    return Picking::None;
}

std::optional<int> drawnBodyAt(const form::World& world, const controls::Canvas& view, double x,
                               double y) {
    const form::Form& f = world.form;
    if (&view == &f.surface) {
        // The main view is only the part of the surface the bodies are drawn in.
        if (!(x > 0 && x < form::kMainViewWidthTwips && y > 0 && y < form::kMainViewHeightTwips))
            return std::nullopt;
        return sim::bodyAt(world, sim::View::Main, x, y);
    }
    if (&view == &f.PiZX.canvas) return sim::bodyAt(world, sim::View::Edge, x, y);
    if (&view == &f.PiZY.canvas) return sim::bodyAt(world, sim::View::Side, x, y);
    if (&view == &f.PicWorld.canvas) return interventions::stripBodyAt(world, x, y);
    if (&view == &f.PicMoon.canvas)
        return focus::focusBodyAt(world, focus::FocusPicture::Moon, x, y);
    if (&view == &f.PicSide.canvas)
        return focus::focusBodyAt(world, focus::FocusPicture::Side, x, y);
    return std::nullopt;
}

/// `value` to three significant digits, so that the box shows a short number.
double threeDigits(double value) {
    const double unit = std::pow(10.0, 2 - std::floor(std::log10(value)));
    return std::round(value * unit) / unit;
}

bool zoomMainViews(form::World& world, int notches, bool large) {
    const double step = large ? kMainZoomLargeStep : kMainZoomStep;
    double scale = world.run.MainScale;
    // A scale the box has not checked yet (a scenario takes the box's number
    // as it stands) starts from the nearest end of the range.
    if (!(scale >= kMainScaleMin)) scale = kMainScaleMin;
    if (scale > kMainScaleMax) scale = kMainScaleMax;
    for (int n = 0; n < notches; ++n)
        scale = std::min(kMainScaleMax, threeDigits(scale * step));
    for (int n = 0; n > notches; --n)
        scale = std::max(kMainScaleMin, threeDigits(scale / step));
    // At the end of the range the wheel leaves the views as they are.
    if (scale == world.run.MainScale) return false;
    controls::TextBox& box = world.form.TxMscale;
    box.type(common::numToText(scale));
    box.leave();
    return true;
}

bool select(form::World& world, const controls::Canvas& view, double x, double y, Picking how) {
    if (pickingIn(world, view) != how) return false;
    const auto row = bodyUnder(world, view, x, y);
    if (!row) return false;
    world.form.Hcelest.setValue(*row);
    return true;
}

}  // namespace

std::optional<int> bodyUnder(const form::World& world, const controls::Canvas& view, double x,
                             double y) {
    const auto row = drawnBodyAt(world, view, x, y);
    const controls::ScrollBar& bar = world.form.Hcelest;
    // The bar would clamp a row outside its range into another body.
    if (!row || *row < bar.min() || *row > bar.max()) return std::nullopt;
    return row;
}

bool clickView(form::World& world, const controls::Canvas& view, double x, double y) {
    return select(world, view, x, y, Picking::Click);
}

bool doubleClickView(form::World& world, const controls::Canvas& view, double x, double y) {
    return select(world, view, x, y, Picking::DoubleClick);
}

std::string bodyTip(const form::World& world, const controls::Canvas& view, double x, double y) {
    if (pickingIn(world, view) == Picking::None) return {};
    const auto row = bodyUnder(world, view, x, y);
    if (!row) return {};
    return bodyEntry(world, *row);
}

bool wheelOver(form::World& world, const controls::Canvas& view, int notches, bool large) {
    form::Form& f = world.form;
    if (&view == &f.surface || &view == &f.PiZX.canvas || &view == &f.PiZY.canvas)
        return zoomMainViews(world, std::clamp(notches, -kMostNotches, kMostNotches), large);
    controls::ScrollBar* bar = nullptr;
    for (const form::PictureBox* p : {&f.PicMoon, &f.PicSide, &f.PiWo, &f.PiVo})
        if (&view == &p->canvas) bar = &f.Hippo;
    if (!bar) return false;
    // More notches than this cross any bar's whole range.
    notches = std::clamp(notches, -kMostNotches, kMostNotches);
    // One notch at a time: each handler may set the steps of the next.
    for (int n = 0; n < notches; ++n)
        bar->setValue(bar->value() + (large ? bar->largeStep() : bar->smallStep()));
    for (int n = 0; n > notches; --n)
        bar->setValue(bar->value() - (large ? bar->largeStep() : bar->smallStep()));
    return true;
}

}  // namespace program
