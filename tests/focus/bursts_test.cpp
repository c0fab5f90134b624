// Bursts of random dots after collisions and novas around the selected body,
// the slots they empty and the impact tool tip.
#include "focus/bursts.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/random.h"
#include "tests/focus/focus_world.h"

namespace {

using focustest::kF;
constexpr common::Rgb kChildColour{250, 20, 10};

class Bursts : public ::testing::Test, protected focustest::FocusWorld {
  protected:
    Bursts() {
        body(kF, "Rock", 1e-8, 96, -1152);
        select(kF);
        // A local 1250 twips to the right: the cloud halfway lies in 4561..5449.
        body(30, "Child", 1e-8, 96.25, -1152);
        auto& t = w().table;
        t.ColR[30] = kChildColour.r;
        t.ColG[30] = kChildColour.g;
        t.ColB[30] = kChildColour.b;
    }
    std::array<std::int16_t, 6>& slots() { return w().run.BurstSlots; }
    /// Points plotted into PicMoon between the selected body and the local.
    focustest::Plots cloud() {
        focustest::Plots out;
        for (const auto& p : form().PicMoon.canvas.plots())
            if (p.x >= 4561 && p.x <= 5449) out.push_back(p);
        return out;
    }
};

TEST_F(Bursts, NoSlotNoDraw) {
    const auto before = w().rng.state();
    tick();
    tick();
    EXPECT_EQ(w().rng.state(), before);
}

TEST_F(Bursts, AbsorbingABodyScattersDotsInTheOrderOfTheDraws) {
    w().table.Dead[30] = 1;  // absorbed by the selected body
    w().table.Impacts[kF] = 1;
    slots()[0] = kF;
    slots()[1] = 30;
    common::Random replica = w().rng;
    tick();
    // 33 dots of width 111: a, b and e drawn in this order for each dot.
    const auto spread = [&replica] {
        return std::floor(2 * static_cast<double>(replica.draw()) * 111) - 111;
    };
    const auto& moon = form().PicMoon.canvas.plots();
    const auto& side = form().PicSide.canvas.plots();
    for (int n = 0; n < 33; ++n) {
        const int a = static_cast<int>(spread());
        const int b = static_cast<int>(spread());
        const int e = static_cast<int>(spread());
        EXPECT_TRUE(has(moon, 4380 + a, 4000 - b, focustest::kBodyColour)) << n;
        EXPECT_TRUE(has(side, 4380 + a, 2500 + e, focustest::kBodyColour)) << n;
    }
    EXPECT_EQ(w().rng.state(), replica.state());
    EXPECT_EQ(slots()[0], 0);
    EXPECT_EQ(slots()[1], 0);  // the dead row was met among the locals
    EXPECT_EQ(form().LaFocal.toolTip(), " 1 impacts");
    EXPECT_EQ(form().LaLocal.caption(), "1");
}

TEST_F(Bursts, SelectedBodyAbsorbedSpreadsWider) {
    body(31, "Eater", 1e-8, 96.125, -1152);
    slots()[0] = 31;
    slots()[1] = kF;
    const auto before = w().rng.state();
    tick();
    EXPECT_NE(w().rng.state(), before);
    int outside111 = 0;
    for (const auto& p : form().PicSide.canvas.plots())
        if (std::abs(p.y - 2500) > 111 && std::abs(p.y - 2500) <= 333) ++outside111;
    EXPECT_GT(outside111, 0);
    EXPECT_EQ(slots()[0], 0);
    EXPECT_EQ(slots()[1], 0);
}

TEST_F(Bursts, CollisionFarAwayLeavesTheSlotsSet) {
    body(60, "Far", 1e-8, 500, -1152);
    body(61, "Farther", 1e-8, 501, -1152);
    slots()[0] = 60;
    slots()[1] = 61;
    const auto before = w().rng.state();
    tick();
    tick();
    EXPECT_EQ(slots()[0], 60);
    EXPECT_EQ(slots()[1], 61);
    EXPECT_EQ(w().rng.state(), before);
}

TEST_F(Bursts, NovaOfTheSelectedBodyGivesDotsAndATwoColouredCloud) {
    const auto aroundParent = [this] {
        int n = 0;
        for (const auto& p : form().PicSide.canvas.plots())
            if (p.colour == focustest::kBodyColour && p.x >= 4380 - 111 && p.x < 4380 + 111) ++n;
        return n;
    };
    tick();
    const int withoutBurst = aroundParent();
    forget();
    w().table.Impacts[kF] = 0;
    slots() = {0, 0, 30, kF, 30, kF};
    form().LaFocal.setToolTip("");
    tick();
    const auto c = cloud();
    ASSERT_EQ(c.size(), 110u);
    int child = 0;
    int parent = 0;
    for (const auto& p : c) {
        EXPECT_LE(std::abs(p.x - 5005), 444);
        EXPECT_LE(std::abs(p.y - 4000), 444);
        child += p.colour == kChildColour ? 1 : 0;
        parent += p.colour == focustest::kBodyColour ? 1 : 0;
    }
    EXPECT_EQ(child + parent, 110);
    EXPECT_GT(child, 20);
    EXPECT_GT(parent, 20);
    // 16 dots around the parent in its colour, within its 111 twips.
    EXPECT_EQ(aroundParent() - withoutBurst, 16);
    EXPECT_EQ(slots(), (std::array<std::int16_t, 6>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(form().LaFocal.toolTip(), " 0 impacts");
}

TEST_F(Bursts, NovaCloudDotsLieWhereTheDrawsPutThem) {
    // Only the new world's slots: no dots around the parent draw first.
    slots() = {0, 0, 30, 0, 30, kF};
    common::Random replica = w().rng;
    tick();
    const auto rnd = [&replica] { return static_cast<double>(replica.draw()); };
    const auto spread = [&rnd] { return std::floor(2 * rnd() * 444) - 444; };
    // Halfway between the parent at (4380, 4000) / (4380, 2500) and the new
    // world 1250 twips to its right.
    focustest::Plots moon;
    focustest::Plots side;
    int pulledIn = 0;
    int roundedUp = 0;  ///< pulled-in values whose nearest whole number lies above them
    for (int n = 0; n < 110; ++n) {
        double a = spread();
        double b = spread();
        double e = spread();
        if (std::sqrt(b * b + a * a + e * e) > 500) {
            ++pulledIn;
            for (double* v : {&a, &b, &e}) {
                const double pulled = *v * rnd() * 0.3;
                *v = std::nearbyint(pulled);  // to the nearest, ties to even
                if (*v > pulled) ++roundedUp;
            }
        }
        const common::Rgb colour =
            std::floor(2 * rnd()) == 0 ? kChildColour : focustest::kBodyColour;
        moon.push_back({5005 + static_cast<int>(a), 4000 + static_cast<int>(b), colour});
        side.push_back({5005 + static_cast<int>(a), 2500 + static_cast<int>(e), colour});
    }
    ASSERT_GT(pulledIn, 10);
    ASSERT_GT(roundedUp, 10);
    EXPECT_EQ(cloud(), moon);
    focustest::Plots sideCloud;
    for (const auto& p : form().PicSide.canvas.plots())
        if (p.x >= 4561 && p.x <= 5449) sideCloud.push_back(p);
    EXPECT_EQ(sideCloud, side);
    EXPECT_EQ(w().rng.state(), replica.state());
}

TEST_F(Bursts, CloudIsSmallerOnceACraftIsAmongTheLocals) {
    body(40, "Craft", 1e-8, 95.75, -1152);  // met before the new world
    w().table.BodyKind[40] = 11;
    w().table.CraftClass[40] = 11;
    slots() = {0, 0, 30, kF, 30, kF};
    tick();
    EXPECT_EQ(cloud().size(), 34u);
}

TEST_F(Bursts, NovaSlotsWaitForTheirRows) {
    // The new world is not a local: slots 2, 4 and 5 stay; slot 3 is the
    // selected body's own and is handled.
    w().table.PosX[30] = 400;
    slots() = {0, 0, 30, kF, 30, kF};
    tick();
    EXPECT_EQ(slots(), (std::array<std::int16_t, 6>{0, 0, 30, 0, 30, kF}));
    // Slot 2 alone empties when its row comes into view.
    w().table.PosX[30] = 96.25;
    slots()[4] = 0;
    tick();
    EXPECT_EQ(slots(), (std::array<std::int16_t, 6>{0, 0, 0, 0, 0, kF}));
}

}  // namespace
