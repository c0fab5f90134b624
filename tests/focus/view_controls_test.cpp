// The zoom, scale and rate controls as the program wires them: bars moved,
// boxes typed into and left, a double click on the rate box.
#include "focus/view_controls.h"

#include <gtest/gtest.h>

#include <string>

#include "controls/desktop.h"
#include "program/wiring.h"

namespace focus {
namespace {

// program::wireAll attaches the same handlers the program uses, so the tests drive bars and boxes
// as a user would.
class ViewControls : public ::testing::Test {
  protected:
    ViewControls() { program::wireAll(w); }

    // These tests expect the value to be applied only on leaving, so typing alone is not enough.
    void enter(form::TextBox& box, const std::string& text) {
        box.type(text);
        box.leave();
    }
    // A bar move must clear both focus pictures, so the tests expect this sum to grow by at least
    // 2.
    int focusClears() const {
        return f.PicMoon.canvas.clearCount() + f.PicSide.canvas.clearCount();
    }

    controls::FakeClock clock;
    controls::FakeDesktop desktop;
    form::World w{"/tmp/tavlen-view-controls", clock, desktop};
    form::Form& f = w.form;
};

// The bar value snaps down to a grid that gets coarser as the value grows. Below 10 it steps by 1
// and keeps its value. From 10 it snaps to multiples of 5 (13 becomes 10). From 200 it snaps to
// 50s (1999 becomes 1950). From 2000 it snaps to 100s (2345 becomes 2300). The small and large
// steps change with each band.
TEST_F(ViewControls, MagnificationBarSnapsToItsGrid) {
    const struct {
        int moved;
        int magnification;
        int small, large;
    } cases[] = {
        {7, 7, 1, 5},
        {9, 9, 1, 5},
        {13, 10, 5, 50},
        {199, 195, 5, 50},
        {237, 200, 50, 200},
        {1999, 1950, 50, 200},
        {2345, 2300, 100, 1000},
        {10000, 10000, 100, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moved);
        const int clears = focusClears();
        f.Hippo.setValue(c.moved);
        EXPECT_EQ(w.focusView.Magnification, c.magnification);
        EXPECT_EQ(f.Hippo.value(), c.magnification);
        EXPECT_EQ(f.txZZ.text(), std::to_string(c.magnification));
        EXPECT_EQ(f.Hippo.smallStep(), c.small);
        EXPECT_EQ(f.Hippo.largeStep(), c.large);
        EXPECT_GE(focusClears(), clears + 2);
    }
}

// The bands are multiples of 1, 10, 100, 500 and 1000, so 2999 drops to 2500. The top is 30000.
TEST_F(ViewControls, ZoomOutBarSnapsToItsGrid) {
    const struct {
        int moved;
        int value;
        int small, large;
    } cases[] = {
        {19, 19, 1, 5},          {57, 50, 10, 50},           {250, 200, 100, 500},
        {2999, 2500, 500, 2000}, {12345, 12000, 1000, 5000}, {30000, 30000, 1000, 5000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moved);
        const int clears = focusClears();
        f.ScaleScroll.setValue(c.moved);
        EXPECT_EQ(w.focusView.ZoomScale, c.value);
        EXPECT_EQ(f.ScaleScroll.value(), c.value);
        EXPECT_EQ(f.TXmoonzoom.text(), std::to_string(c.value));
        EXPECT_EQ(f.ScaleScroll.smallStep(), c.small);
        EXPECT_EQ(f.ScaleScroll.largeStep(), c.large);
        EXPECT_GE(focusClears(), clears + 2);
    }
}

// Typed text is passed through the bar, so 237 snaps to 200 just as a bar move would. Text that is
// not a number ends like "0", at 1.
TEST_F(ViewControls, MagnificationTypedGoesThroughTheBar) {
    const struct {
        const char* typed;
        double magnification;
        int bar;
        const char* shown;
    } cases[] = {
        {"237", 200, 200, "200"},
        {"8", 8, 8, "8"},
        {"0", 1, 1, "1"},                  // a magnification of 0 becomes 1
        {"-40", 1, 1, "1"},                // below the bar: its lowest value
        {"50000", 10000, 10000, "10000"},  // above the bar: its highest value
        {"20000", 10000, 10000, "10000"},  // also when the bar is already there
        {"zoom", 1, 1, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        enter(f.txZZ, c.typed);
        EXPECT_EQ(w.focusView.Magnification, c.magnification);
        EXPECT_EQ(f.Hippo.value(), c.bar);
        EXPECT_EQ(f.txZZ.text(), c.shown);
    }
}

// The bar already stands at 1 here, so typing "0" moves nothing, yet the magnification still
// becomes 1.
TEST_F(ViewControls, MagnificationZeroWithTheBarAtOneIsOne) {
    f.Hippo.setValue(1);
    enter(f.txZZ, "0");
    EXPECT_EQ(w.focusView.Magnification, 1);
    EXPECT_EQ(f.Hippo.value(), 1);
}

// The bar is set to 300 before each case so that every entry starts from the same place. "57 km"
// is read as 57 and snapped to 50, and "0.05" and "-3" rise to the lowest value, 1.
TEST_F(ViewControls, ZoomOutTypedKeepsToItsRange) {
    const struct {
        const char* typed;
        int bar;
        const char* shown;
    } cases[] = {
        {"0.05", 1, "1"}, {"12345", 12000, "12000"}, {"99999", 30000, "30000"}, {"57 km", 50, "50"},
        {"-3", 1, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        f.ScaleScroll.setValue(300);
        enter(f.TXmoonzoom, c.typed);
        EXPECT_EQ(f.ScaleScroll.value(), c.bar);
        EXPECT_EQ(w.focusView.ZoomScale, c.bar);
        EXPECT_EQ(f.TXmoonzoom.text(), c.shown);
    }
}

// Zero, negative, fractional-below-one and empty entries fall back to 960. Values above the range
// are capped at 10000, and "1e9" is read as a large number and capped too. "45.7 ms" keeps only
// its whole part, 45.
TEST_F(ViewControls, RateBoxLeftKeepsItsWholeNumberInRange) {
    const struct {
        const char* typed;
        const char* shown;
        int rate;
    } cases[] = {
        {"0", "960", 960},       {"25000", "10000", 10000}, {"45.7 ms", "45", 45},
        {"-3", "960", 960},      {"0.5", "960", 960},       {"1", "1", 1},
        {"1e9", "10000", 10000}, {"", "960", 960},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        enter(f.Text13, c.typed);
        EXPECT_EQ(f.Text13.text(), c.shown);
        EXPECT_EQ(w.focusView.ZoomRate, c.rate);
    }
}

TEST_F(ViewControls, RateDoubleClickHalvesTheRateForBothTimersAndTheMarkers) {
    // Typed and not yet left, a rate may lie above the box's range: the halved
    // rate is kept only below the 16-bit overflow; leaving the box then keeps
    // the box and ZoomRate within it.
    const struct {
        const char* before;
        const char* shown;
        int period;
        int zoomRate;
    } cases[] = {
        {"60", "30", 30, 30},
        {"61", "30", 30, 30},
        {"1", "960", 960, 960},  // half of 1 is below 1
        {"-8", "960", 960, 960},
        {"30000", "10000", 15000, 10000},
        {"65534", "10000", 32767, 10000},
        {"99999", "10000", 32767, 10000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        f.Text13.type(c.before);
        // The count is taken before the click, so the check sees exactly one move of focus to
        // TXmo.
        const auto focusMoves = f.TXmo.focusRequests();
        f.Text13.doubleClick();
        EXPECT_EQ(f.Text13.text(), c.shown);
        EXPECT_EQ(w.run.MarkerPeriod, c.period);
        EXPECT_EQ(f.TimZkrol.intervalMs(), c.period);
        EXPECT_EQ(f.TiK.intervalMs(), c.period);
        EXPECT_EQ(w.focusView.ZoomRate, c.zoomRate);  // Text13 was left for TXmo
        EXPECT_EQ(f.TXmo.focusRequests(), focusMoves + 1);
    }
}

// The main scale is kept between 0.1 and 20, and unreadable text gives 0.1. Each entry clears the
// main surface and both side views once and leaves PicMoon alone.
TEST_F(ViewControls, MainScaleKeepsToItsRangeAndClearsTheMainViews) {
    const struct {
        const char* typed;
        const char* shown;
        double scale;
    } cases[] = {
        {"25", "20", 20},
        {"0.05", "0.1", 0.1},
        {"3.5", "3.5", 3.5},
        {"x", "0.1", 0.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The counts are taken again in every case because they keep growing across the loop.
        const int main = f.surface.clearCount();
        const int zy = f.PiZY.canvas.clearCount();
        const int zx = f.PiZX.canvas.clearCount();
        const int moon = f.PicMoon.canvas.clearCount();
        enter(f.TxMscale, c.typed);
        EXPECT_EQ(f.TxMscale.text(), c.shown);
        EXPECT_EQ(w.run.MainScale, c.scale);
        EXPECT_EQ(f.surface.clearCount(), main + 1);
        EXPECT_EQ(f.PiZY.canvas.clearCount(), zy + 1);
        EXPECT_EQ(f.PiZX.canvas.clearCount(), zx + 1);
        EXPECT_EQ(f.PicMoon.canvas.clearCount(), moon);
    }
}

TEST_F(ViewControls, ZThrustLabelReturnsTheThrustToItsMiddle) {
    f.Text10.setText("250");
    f.ScrVert.setValue(750);
    f.Label12.click();
    EXPECT_EQ(f.Text10.text(), "0");
    EXPECT_EQ(f.ScrVert.value(), 500);
}

}  // namespace
}  // namespace focus
