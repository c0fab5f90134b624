// Crater marks on the selected body's disc, drawn by the focus view tick:
// crosses for small craters, rings for large ones, and the scar level they
// leave for the radius model.
#include "focus/crater_marks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/focus/focus_world.h"

namespace {

using focustest::kF;
// Shades of the colour (100, 150, 200), rounded half to even.
constexpr common::Rgb kHalf{50, 75, 100};
constexpr common::Rgb kThird{33, 50, 67};
constexpr common::Rgb kLight{178, 255, 228};

class CraterMarks : public ::testing::Test, protected focustest::FocusWorld {
  protected:
    CraterMarks() {
        body(kF, "Rock", 0.0002, 96, -1152);
        select(kF);
    }
    void craters(const std::vector<int>& sizes, double x = 0, double y = 0) {
        auto& t = w().table;
        t.Impacts[kF] = static_cast<std::int16_t>(sizes.size());
        for (std::size_t k = 1; k <= sizes.size(); ++k) {
            t.CraterSize[k][kF] = static_cast<std::int16_t>(sizes[k - 1]);
            t.CraterX[k][kF] = x;
            t.CraterY[k][kF] = y;
        }
    }
    std::size_t count(const controls::Canvas& c, common::Rgb colour) {
        return only(c.plots(), colour).size();
    }
    const controls::Canvas& moon() { return form().PicMoon.canvas; }
    const controls::Canvas& side() { return form().PicSide.canvas; }
};

TEST_F(CraterMarks, SmallCratersAreCrossesAndPoints) {
    struct Case {
        int size;
        std::size_t light, half, third;
    };
    const Case cases[] = {
        {12, 1, 4, 4},  // one light point, a 15-twip cross, a 30-twip cross
        {10, 0, 4, 4}, {9, 0, 4, 0}, {1, 0, 4, 0}, {0, 0, 0, 0}, {15, 1, 4, 4},
    };
    for (const Case& c : cases) {
        craters({c.size});
        forget();
        tick();
        for (const auto* canvas : {&moon(), &side()}) {
            EXPECT_EQ(count(*canvas, kLight), c.light) << c.size;
            EXPECT_EQ(count(*canvas, kHalf), c.half) << c.size;
            EXPECT_EQ(count(*canvas, kThird), c.third) << c.size;
        }
    }
    craters({12});
    forget();
    tick();
    // At the disc's centre: the zoom picture's centre, the side picture 1500 higher.
    for (auto [x, y] : {std::pair{4395, 4000}, {4365, 4000}, {4380, 4015}, {4380, 3985}})
        EXPECT_TRUE(has(moon().plots(), x, y, kHalf)) << x << "," << y;
    for (auto [x, y] : {std::pair{4410, 2500}, {4350, 2500}, {4380, 2530}, {4380, 2470}})
        EXPECT_TRUE(has(side().plots(), x, y, kThird)) << x << "," << y;
    EXPECT_TRUE(has(side().plots(), 4380, 2500, kLight));
}

TEST_F(CraterMarks, CraterSitsAtItsPlaceOnTheDisc) {
    // Saturn's disc: 2/3 x 5.8 / 3333.333 drawn 500000 times larger, so
    // rF = 580.000058 and half a radius off the centre is rF x 0.65 x 0.5 =
    // 188.500019 twips. The points land on the twip they fall in.
    w().table.BodyName[kF] = "Saturn";
    struct Case {
        double x, y;
        int cx, cy;  ///< the crater's centre in the zoom picture
        int cxPlus15, cxMinus15, cyPlus15, cyMinus15, cxPlus30, cxMinus30, cyPlus30, cyMinus30;
    };
    const Case cases[] = {
        // Lower on the disc: Y grows downward.
        {0, 0.5, 4380, 4188, 4395, 4365, 4203, 4173, 4410, 4350, 4218, 4158},
        {0.5, 0, 4568, 4000, 4583, 4553, 4015, 3985, 4598, 4538, 4030, 3970},
        {-0.5, -0.5, 4191, 3811, 4206, 4176, 3826, 3796, 4221, 4161, 3841, 3781},
    };
    using P = controls::Canvas::Plot;
    for (const Case& c : cases) {
        craters({12}, c.x, c.y);
        forget();
        tick();
        for (const int lift : {0, 1500}) {
            const auto& plots = (lift == 0 ? moon() : side()).plots();
            const int cy = c.cy - lift;
            const std::string where =
                std::to_string(c.x) + "," + std::to_string(c.y) + " lifted " + std::to_string(lift);
            EXPECT_EQ(only(plots, kLight), (focustest::Plots{P{c.cx, cy, kLight}})) << where;
            EXPECT_EQ(only(plots, kHalf),
                      (focustest::Plots{P{c.cxPlus15, cy, kHalf}, P{c.cxMinus15, cy, kHalf},
                                        P{c.cx, c.cyPlus15 - lift, kHalf},
                                        P{c.cx, c.cyMinus15 - lift, kHalf}}))
                << where;
            EXPECT_EQ(only(plots, kThird),
                      (focustest::Plots{P{c.cxPlus30, cy, kThird}, P{c.cxMinus30, cy, kThird},
                                        P{c.cx, c.cyPlus30 - lift, kThird},
                                        P{c.cx, c.cyMinus30 - lift, kThird}}))
                << where;
        }
    }
}

TEST_F(CraterMarks, LargeCratersAreRingsThatScarTheSurface) {
    struct Case {
        std::vector<int> sizes;
        std::size_t half, third;
        float scar;
    };
    const Case cases[] = {
        {{16}, 22, 0, 17},
        {{99}, 22, 0, 17},
        {{100}, 22, 63, 111},
        {{222}, 22, 126, 222},
        {{222, 50}, 44, 126, 17},  // the last large crater in slot order
                                   // decides
        {{50, 222}, 44, 126, 222},
        {{222, 5}, 26, 126, 222},  // a small one leaves the scar alone
    };
    for (const Case& c : cases) {
        w().table.ScarLevel[kF] = 0;
        craters(c.sizes);
        forget();
        tick();
        EXPECT_EQ(count(moon(), kHalf), c.half) << c.sizes.size() << " " << c.sizes[0];
        EXPECT_EQ(count(side(), kThird), c.third) << c.sizes[0];
        EXPECT_EQ(w().table.ScarLevel[kF], c.scar) << c.sizes[0];
    }
}

TEST_F(CraterMarks, RingsStretchCrosswise) {
    // Large enough to measure: the disc is drawn 100 times wider.
    w().focusView.Magnification = 500;
    const auto extent = [this](bool horizontal) {
        std::vector<int> v;
        for (const auto& p : only(moon().plots(), kHalf))
            v.push_back(horizontal ? p.x : p.y);
        const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
        return *hi - *lo;
    };
    craters({50}, 0.9, 0);  // far to the side: the ring is tall
    tick();
    EXPECT_LT(extent(true) * 1.3, extent(false));
    craters({50}, 0, 0.9);  // far up: the ring is wide
    forget();
    tick();
    EXPECT_GT(extent(true), extent(false) * 1.3);
}

TEST_F(CraterMarks, LightShadeHasFullGreenEvenWithoutGreen) {
    w().table.ColG[kF] = 0;
    craters({12});
    tick();
    EXPECT_EQ(count(moon(), (common::Rgb{178, 255, 228})), 1u);
    EXPECT_EQ(count(moon(), (common::Rgb{50, 0, 100})), 4u);
}

TEST_F(CraterMarks, NothingWithoutImpactCraters) {
    form().ChGlob.setChecked(false);
    craters({12, 222});
    tick();
    EXPECT_EQ(count(moon(), kHalf) + count(moon(), kThird) + count(moon(), kLight), 0u);
    EXPECT_EQ(w().table.ScarLevel[kF], 0);
}

TEST_F(CraterMarks, ABigCraterEndsTheRealBodyRadius) {
    auto& t = w().table;
    t.BodyName[kF] = "Earth";
    t.Mass[kF] = 3.00245839827e-06;
    tick();
    EXPECT_NEAR(t.ViewRadius[kF], 0.424733 / 3333.333, 1e-9);
    craters({222});
    tick();  // the real radius still draws this disc; the crater scars it
    EXPECT_EQ(t.ScarLevel[kF], 222);
    tick();
    EXPECT_NEAR(t.ViewRadius[kF], 0.538671 / 3333.333, 1e-9);
}

}  // namespace
