// Grids of the two focus-view bars and the limits of the boxes beside them.
// A bar set from code runs its handler again at once; the handlers below
// rely on that to put a value typed into a box onto the bar's grid.
#include "focus/view_controls.h"

#include <algorithm>

#include "common/numbers.h"
#include "common/text_format.h"
#include "controls/scroll_steps.h"

namespace focus {

namespace {

using common::intFloor;
using common::numToText;
using common::val;

void clearFocusPictures(form::Form& f) {
    f.PicMoon.canvas.clear();
    f.PicSide.canvas.clear();
}

constexpr controls::StepBand kMagnificationBands[] = {
    {controls::kBelowAll, 1, 5, 1},
    {10, 5, 50, 5},
    {200, 50, 200, 50},
    {2000, 100, 1000, 100},
};
constexpr controls::StepBand kZoomScaleBands[] = {
    {controls::kBelowAll, 1, 5, 1}, {20, 10, 50, 10},          {200, 100, 500, 100},
    {2000, 500, 2000, 500},         {10000, 1000, 5000, 1000},
};

constexpr double kRateMax = 10000;
/// The largest halved rate: the marker period is a 16-bit number.
constexpr double kHalvedRateMax = 32767;
/// What `Text13` shows for a rate below 1 ms.
constexpr const char* kRateFallback = "960";

}  // namespace

void hippoChanged(form::World& world) {
    form::Form& f = world.form;
    f.txZZ.setText(numToText(f.Hippo.value()));
    clearFocusPictures(f);
    const int m = controls::stepsForValue(f.Hippo, kMagnificationBands);
    world.focusView.Magnification = m;
    f.Hippo.setValue(m);
}

void txzzLeft(form::World& world) {
    form::Form& f = world.form;
    double m = val(f.txZZ.text());
    // Outside the bar's range the bar could not follow, and the view would
    // keep a magnification the bar does not show: the nearest limit instead
    // (so 0 becomes 1).
    if (m < f.Hippo.min() || m > f.Hippo.max()) {
        m = std::clamp<double>(m, f.Hippo.min(), f.Hippo.max());
        f.txZZ.setText(numToText(m));
    }
    world.focusView.Magnification = m;
    f.Hippo.setValue(common::toInt32(world.focusView.Magnification));
}

void scaleScrollChanged(form::World& world) {
    form::Form& f = world.form;
    const int v = controls::stepsForValue(f.ScaleScroll, kZoomScaleBands);
    world.focusView.ZoomScale = common::clampInt16(v);
    f.ScaleScroll.setValue(v);
    f.TXmoonzoom.setText(numToText(f.ScaleScroll.value()));
    clearFocusPictures(f);
}

void txmoonzoomLeft(form::World& world) {
    form::Form& f = world.form;
    if (val(f.TXmoonzoom.text()) < 1) f.TXmoonzoom.setText("1");
    if (val(f.TXmoonzoom.text()) > 30000) f.TXmoonzoom.setText("30000");
    world.focusView.ZoomScale = common::toInt16(val(f.TXmoonzoom.text()));
    f.ScaleScroll.setValue(world.focusView.ZoomScale);
}

void text13Left(form::World& world) {
    form::Form& f = world.form;
    if (val(f.Text13.text()) < 1) f.Text13.setText(kRateFallback);
    f.Text13.setText(numToText(intFloor(val(f.Text13.text()))));
    if (val(f.Text13.text()) > kRateMax) f.Text13.setText(numToText(kRateMax));
    world.focusView.ZoomRate = common::toInt16(val(f.Text13.text()));
}

void text13DoubleClicked(form::World& world) {
    form::Form& f = world.form;
    f.Text13.setText(numToText(intFloor(val(f.Text13.text()) / 2)));
    if (val(f.Text13.text()) < 1) f.Text13.setText(kRateFallback);
    // A number typed and not yet left may be far above the box's range; the
    // halved rate is kept below what would overflow the 16-bit marker period.
    if (val(f.Text13.text()) > kHalvedRateMax) f.Text13.setText(numToText(kHalvedRateMax));
    const double rate = common::roundHalfEven(val(f.Text13.text()));
    world.run.MarkerPeriod = common::clampInt16(rate);
    f.TimZkrol.setInterval(common::clampInt32(rate));
    f.TiK.setInterval(common::clampInt32(rate));
    // The focus moves on to TXmo: Text13 is left, and ZoomRate follows.
    f.Text13.leave();
    f.TXmo.setFocus();
}

void txmscaleLeft(form::World& world) {
    form::Form& f = world.form;
    if (val(f.TxMscale.text()) > 20) f.TxMscale.setText("20");
    if (val(f.TxMscale.text()) < 0.1) f.TxMscale.setText("0.1");
    world.run.MainScale = val(f.TxMscale.text());
    f.surface.clear();
    f.PiZY.canvas.clear();
    f.PiZX.canvas.clear();
}

void zThrustReset(form::World& world) {
    form::Form& f = world.form;
    f.Text10.setText("0");
    f.ScrVert.setValue(common::toInt32(val(f.Text10.text()) + 500));
}

}  // namespace focus
