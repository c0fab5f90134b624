// The mouse on the views of the wired program: a click on a drawn body
// selects it through the selection bar, in the focus view a double click
// does, the tool tip names it, and the wheel moves the zoom bars.
#include "program/pointer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "common/numbers.h"
#include "sim/main_loop.h"
#include "tests/wired_world.h"

namespace {

constexpr int kMars = 21;

struct PointedProgram : testsupport::WiredWorld {
    PointedProgram() : WiredWorld("tavlen-pointer"), loop(std::make_unique<sim::MainLoop>(*world)) {
        f().Cdp[1].press();
        for (int i = 0; i < 10; ++i) {
            loop->iterate();
            scheduler.advance(10);
        }
        f().Hcelest.setValue(2);
    }
    form::Form& f() { return world->form; }
    /// Where the main views draw row i, worked out from its position: scale 5,
    /// every product rounded half to even.
    struct Drawn {
        double mainX, mainY, edgeX, edgeY, sideX, sideY;
    };
    Drawn drawn(int i) const {
        const auto& t = world->table;
        const auto times5 = [](double v) { return std::nearbyint(std::floor(v) * 5); };
        const double X = 7680 + times5(t.PosX[i]);
        const double Y = 1152 * 5 + 4608 + times5(t.PosY[i]);
        const double zs = times5(t.PosZ[i]);
        return {X, Y, X - 2400, 1200 + zs, 1200 - zs, Y - 2400};
    }
    std::unique_ptr<sim::MainLoop> loop;
};

TEST(Pointer, AClickOnABodyInTheMainEdgeOrSideViewSelectsIt) {
    PointedProgram p;
    const PointedProgram::Drawn d = p.drawn(kMars);
    const struct {
        const controls::Canvas* view;
        double x, y;
    } cases[] = {
        {&p.f().surface, d.mainX, d.mainY},
        {&p.f().PiZX.canvas, d.edgeX, d.edgeY},
        {&p.f().PiZY.canvas, d.sideX, d.sideY},
    };
    for (const auto& c : cases) {
        p.f().Hcelest.setValue(2);
        ASSERT_EQ(p.world->run.Focus, 2);
        EXPECT_TRUE(program::clickView(*p.world, *c.view, c.x + 20, c.y - 20));
        EXPECT_EQ(p.world->run.Focus, kMars) << "the selection handler ran";
        EXPECT_EQ(p.f().Hcelest.value(), kMars);
    }
    // A double click is the focus view's; a click far from every body does nothing.
    EXPECT_FALSE(program::doubleClickView(*p.world, p.f().surface, d.mainX, d.mainY));
    p.f().Hcelest.setValue(2);
    EXPECT_FALSE(program::clickView(*p.world, p.f().surface, 30, 11500));
    EXPECT_EQ(p.world->run.Focus, 2);
}

TEST(Pointer, TheStripTakesAClickAndTheFocusViewsADoubleClick) {
    PointedProgram p;
    p.scheduler.advance(2000);  // the strip's tick fills its slots from the Sun on
    const int third = p.world->strip.StripRow[3];
    ASSERT_GT(third, 2);
    EXPECT_TRUE(program::clickView(*p.world, p.f().PicWorld.canvas, 1100 * 3 - 444, 970));
    EXPECT_EQ(p.world->run.Focus, third);

    // Jupiter put next to Mars: 0.001 units right of it, 300 twips at the
    // scenario's magnification of 300 and zoom-out of 1.
    auto& t = p.world->table;
    t.PosX[5] = t.PosX[kMars] + 0.001;
    t.PosY[5] = t.PosY[kMars];
    t.PosZ[5] = t.PosZ[kMars];
    p.f().Hcelest.setValue(kMars);
    ASSERT_EQ(p.world->focusView.Magnification, 300);
    EXPECT_FALSE(program::clickView(*p.world, p.f().PicMoon.canvas, 4680, 4000))
        << "a single click there only clears the picture";
    EXPECT_EQ(p.world->run.Focus, kMars);
    EXPECT_EQ(program::bodyUnder(*p.world, p.f().PicMoon.canvas, 4380, 4000), kMars);
    EXPECT_TRUE(program::doubleClickView(*p.world, p.f().PicSide.canvas, 4680, 2500));
    EXPECT_EQ(p.world->run.Focus, 5);
}

TEST(Pointer, TheToolTipNamesTheBodyAndItsRow) {
    PointedProgram p;
    const PointedProgram::Drawn d = p.drawn(kMars);
    EXPECT_EQ(program::bodyTip(*p.world, p.f().surface, d.mainX, d.mainY), "Mars, row 21");
    EXPECT_EQ(program::bodyTip(*p.world, p.f().surface, 30, 11500), "");
    EXPECT_EQ(program::bodyTip(*p.world, p.f().LOxy.canvas, 1207, 919), "") << "a miniature";
    // A row the selection bar cannot take is neither named nor selected.
    p.f().Hcelest.setMax(10);
    EXPECT_EQ(program::bodyTip(*p.world, p.f().surface, d.mainX, d.mainY), "");
    EXPECT_FALSE(program::clickView(*p.world, p.f().surface, d.mainX, d.mainY));
}

TEST(Pointer, RowsAtBothEndsOfTheSelectionRangeAreTakenAndOneBeyondIsNot) {
    PointedProgram p;
    const PointedProgram::Drawn d = p.drawn(kMars);
    controls::ScrollBar& bar = p.f().Hcelest;
    const int top = bar.max();
    ASSERT_GT(top, kMars);
    // `from` is the selection before the click, inside the range: a bar
    // clamped onto Mars would take the click as no change.
    const struct {
        int min, max, from;
        bool taken;
    } cases[] = {
        {kMars, top, 27, true},
        {1, kMars, 2, true},
        {kMars + 1, top, 27, false},
        {1, kMars - 1, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        bar.setRange(1, top);
        bar.setValue(c.from);
        bar.setRange(c.min, c.max);
        ASSERT_EQ(bar.value(), c.from);
        const int before = p.world->run.Focus;
        EXPECT_EQ(program::bodyUnder(*p.world, p.f().surface, d.mainX, d.mainY),
                  c.taken ? std::optional<int>(kMars) : std::nullopt);
        EXPECT_EQ(program::bodyTip(*p.world, p.f().surface, d.mainX, d.mainY),
                  c.taken ? "Mars, row 21" : "");
        EXPECT_EQ(program::clickView(*p.world, p.f().surface, d.mainX, d.mainY), c.taken);
        EXPECT_EQ(p.world->run.Focus, c.taken ? kMars : before);
        EXPECT_EQ(bar.value(), c.taken ? kMars : c.from);
    }
}

TEST(Pointer, TheMainViewEndsAtItsEdgesOfTheSurface) {
    // Mars moved to a few pixels inside each edge of the main view in turn:
    // a click on the edge itself is outside, the nearest place inside takes it.
    PointedProgram p;
    auto& t = p.world->table;
    const PointedProgram::Drawn home = p.drawn(kMars);
    const double homeX = t.PosX[kMars], homeY = t.PosY[kMars];
    // Positions one unit apart are five twips apart in the main view.
    const auto placeAt = [&](double x, double y) {
        t.PosX[kMars] = homeX + std::floor((x - home.mainX) / 5);
        t.PosY[kMars] = homeY + std::floor((y - home.mainY) / 5);
        return p.drawn(kMars);
    };
    constexpr double W = form::kMainViewWidthTwips, H = form::kMainViewHeightTwips;
    const struct {
        double bodyX, bodyY;  // where Mars is put
        double outX, outY;    // a click on the edge
        double inX, inY;      // the nearest click inside
    } cases[] = {
        {45, 5000, 0, 5000, 0.5, 5000},
        {W - 45, 5000, W, 5000, W - 0.5, 5000},
        {7000, 45, 7000, 0, 7000, 0.5},
        {7000, H - 45, 7000, H, 7000, H - 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bodyX) + "," + std::to_string(c.bodyY));
        const PointedProgram::Drawn d = placeAt(c.bodyX, c.bodyY);
        ASSERT_NEAR(d.mainX, c.bodyX, 5);
        ASSERT_NEAR(d.mainY, c.bodyY, 5);
        ASSERT_EQ(program::bodyUnder(*p.world, p.f().surface, d.mainX, d.mainY), kMars);
        EXPECT_EQ(program::bodyUnder(*p.world, p.f().surface, c.outX, c.outY), std::nullopt);
        EXPECT_EQ(program::bodyUnder(*p.world, p.f().surface, c.inX, c.inY), kMars);
    }
}

TEST(Pointer, TheWheelZoomsTheMainViewsThroughTheirScaleAndTheFocusViewsThroughTheirBar) {
    PointedProgram p;
    form::Form& f = p.f();
    ASSERT_EQ(p.world->run.MainScale, 5);
    ASSERT_EQ(f.Hippo.value(), 300);
    // Away from the user zooms in everywhere: the main, edge and side views
    // by a quarter a notch (twice with Ctrl) to three digits, within 0.1..20,
    // as a value typed into the box and left.
    const struct {
        const controls::Canvas* view;
        int notches;
        bool large;
        const char* scale;
    } mainCases[] = {
        {&f.surface, 1, false, "6.25"},    {&f.PiZX.canvas, 1, true, "12.5"},
        {&f.PiZY.canvas, -1, false, "10"}, {&f.surface, 3, false, "19.5"},  // 12.5, 15.6, 19.5
        {&f.surface, 1, false, "20"},  // no further than the box takes
        {&f.surface, -2, false, "12.8"},   {&f.surface, -1000, true, "0.1"},
    };
    for (const auto& c : mainCases) {
        SCOPED_TRACE(c.scale);
        const auto clears = f.PiZX.canvas.clearCount();
        EXPECT_TRUE(program::wheelOver(*p.world, *c.view, c.notches, c.large));
        EXPECT_EQ(f.TxMscale.text(), c.scale);
        EXPECT_EQ(p.world->run.MainScale, common::val(c.scale));
        EXPECT_EQ(f.PiZX.canvas.clearCount(), clears + 1) << "cleared as leaving the box does";
    }
    // At the end of the range the views stay as they are.
    const auto clears = f.PiZX.canvas.clearCount();
    EXPECT_FALSE(program::wheelOver(*p.world, f.surface, -1, false));
    EXPECT_EQ(f.TxMscale.text(), "0.1");
    EXPECT_EQ(f.PiZX.canvas.clearCount(), clears);
    EXPECT_EQ(f.ScaleScroll.value(), 1) << "the focus view's zoom-out bar is not the main view's";

    const struct {
        const controls::Canvas* view;
        int notches;
        bool large;
        int expected;
    } focusCases[] = {
        {&f.PicMoon.canvas, 1, false, 350},
        {&f.PicSide.canvas, 1, true, 550},
        {&f.PiWo.canvas, -2, false, 450},
        {&f.PicMoon.canvas, -1000, true, 1},  // down to the bar's end, no further
    };
    for (const auto& c : focusCases) {
        EXPECT_TRUE(program::wheelOver(*p.world, *c.view, c.notches, c.large));
        EXPECT_EQ(f.Hippo.value(), c.expected) << c.notches;
    }
    EXPECT_EQ(f.txZZ.text(), "1") << "the bar's handler ran";
    EXPECT_FALSE(program::wheelOver(*p.world, f.LOxy.canvas, 1, false)) << "a miniature";
}

}  // namespace
