// The body under a point of the focus view and the picture below it: where
// the tick drew the selected body and its locals.
#include "focus/focus_places.h"

#include <gtest/gtest.h>

#include "tests/focus/focus_world.h"

namespace {

using focus::FocusPicture;
using focustest::kBodyColour;

using focustest::kF;

class FocusPlaces : public ::testing::Test, protected focustest::FocusWorld {
  protected:
    FocusPlaces() {
        body(kF, "Rock", 1e-8, 96, -1152, 0);
        select(kF);
    }
    std::optional<int> at(FocusPicture p, double x, double y) {
        return focus::focusBodyAt(w(), p, x, y);
    }
};

TEST_F(FocusPlaces, WhereTheTickDrewABodyFindsIt) {
    // 0.125 units right, 0.25 lower and 0.375 lower in z: 625, 1250 and 1875
    // twips; heavy enough for an outline a few hundred twips wide.
    body(30, "Near", 1e-4, 96.125, -1152 + 0.25, 0.375);
    form().ChGlob.setChecked(false);
    tick();
    const auto& moon = form().PicMoon.canvas.plots();
    const auto& side = form().PicSide.canvas.plots();
    ASSERT_TRUE(has(moon, 5005, 5250, kBodyColour));
    ASSERT_TRUE(has(side, 5005, 4375, kBodyColour));
    EXPECT_EQ(at(FocusPicture::Moon, 5005, 5250), 30);
    EXPECT_EQ(at(FocusPicture::Side, 5005, 4375), 30);
    EXPECT_EQ(at(FocusPicture::Moon, 4380, 4000), kF) << "the selected body at the centre";
    EXPECT_EQ(at(FocusPicture::Side, 4380, 2500), kF);
    EXPECT_EQ(at(FocusPicture::Moon, 5005, 4375), std::nullopt) << "PicSide's place in PicMoon";

    // With the outlines drawn, a click on the outline takes the body too.
    form().ChGlob.setChecked(true);
    tick();
    const double rj = drawnRadius(30);
    ASSERT_GT(rj, 200);
    EXPECT_EQ(at(FocusPicture::Moon, 5005 + rj, 5250), 30);
    EXPECT_EQ(at(FocusPicture::Moon, 5005 + rj + 100, 5250), std::nullopt);
}

TEST_F(FocusPlaces, ATieGoesToTheLowerRowAndADeadOrUnstartedViewHasNone) {
    form().ChGlob.setChecked(false);
    // Drawn 625 twips right of the selected body, 78.125 below and above its row.
    body(40, "Lower", 1e-8, 96.125, -1152 + 0.015625);
    body(33, "Upper", 1e-8, 96.125, -1152 - 0.015625);
    tick();
    ASSERT_LT(drawnRadius(kF) + 90, 625) << "the selected body stays out of reach";
    EXPECT_EQ(at(FocusPicture::Moon, 5005, 4000), 33);
    EXPECT_EQ(at(FocusPicture::Moon, 5005, 4040), 40) << "nearer the lower one";

    w().table.Dead[kF] = 1;
    EXPECT_EQ(at(FocusPicture::Moon, 5005, 4000), std::nullopt);
    w().table.Dead[kF] = 0;
    w().run.ContactScale = 0;  // no run started: the view draws nothing
    EXPECT_EQ(at(FocusPicture::Moon, 5005, 4000), std::nullopt);
}

}  // namespace
