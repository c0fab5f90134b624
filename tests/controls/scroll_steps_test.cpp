// A bar's band by its value: the steps it takes and the grid its value snaps to.
#include "controls/scroll_steps.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>

namespace {

using controls::PartList;
using controls::ScrollBar;
using controls::StepBand;

// The bars in these tests are built on this list; no test reads it back.
PartList stepParts;

// Each band begins at its first field and runs up to the next band's start. The first band begins
// at INT_MIN, so every value falls in some band. The other fields are the small step, the large
// step and the grid, as the cases below show.
constexpr StepBand kBands[] = {
    {INT_MIN, 1, 5, 1},
    {10, 5, 50, 5},
    {200, 100, 500, 100},
};

// stepsForValue sets the bar's steps from its value's band and returns the value rounded down to
// that band's grid, without moving the bar. For example, 199 lies in the band from 10 with grid 5,
// giving 195, and 30099 lies in the band from 200 with grid 100, giving 30000.
TEST(ScrollSteps, TheBandOfTheValueGivesStepsAndGrid) {
    struct Case {
        int value;
        int small, large, snapped;
    };
    const Case cases[] = {
        {-7, 1, 5, -7},           {0, 1, 5, 0},         {9, 1, 5, 9},
        {10, 5, 50, 10},          {14, 5, 50, 10},      {199, 5, 50, 195},
        {200, 100, 500, 200},     {299, 100, 500, 200}, {30000, 100, 500, 30000},
        {30099, 100, 500, 30000},
    };
    ScrollBar bar(stepParts, "Hippo");
    bar.setRange(-100, 40000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        bar.setValue(c.value);
        EXPECT_EQ(controls::stepsForValue(bar, kBands), c.snapped);
        EXPECT_EQ(bar.smallStep(), c.small);
        EXPECT_EQ(bar.largeStep(), c.large);
        EXPECT_EQ(bar.value(), c.value) << "the bar keeps its value";
    }
}

// Rounding goes toward negative infinity, not toward zero: on a grid of 10, -15 gives -20 and -1
// gives -10.
TEST(ScrollSteps, BelowZeroTheGridIsStillDown) {
    constexpr StepBand kTens[] = {{INT_MIN, 10, 100, 10}};
    ScrollBar bar(stepParts, "Hspac");
    bar.setRange(-100, 100);
    for (const auto& [value, snapped] : {std::pair{-15, -20}, {-20, -20}, {-1, -10}, {15, 10}}) {
        bar.setValue(value);
        EXPECT_EQ(controls::stepsForValue(bar, kTens), snapped) << value;
    }
}

}  // namespace
