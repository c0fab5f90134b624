// The start-panel boxes as the user types into them and leaves them, and the
// time-rate controls: Hspac's grid, TXspac's limits and the speed options.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "scenario_world.h"

namespace {

using scenariotest::ScenarioWorld;

class StartPanel : public ::testing::Test {
  protected:
    form::World& w() { return *s.world; }
    form::Form& f() { return s.world->form; }
    ScenarioWorld s;
};

struct BoxCase {
    const char* box;
    const char* typed;
    const char* shown;
};

// Finds a box by its name among the seven boxes under test. An unknown name throws, so a
// misspelled case fails instead of entering text in the wrong box.
form::TextBox& boxNamed(form::Form& f, const std::string& name) {
    for (form::TextBox* b :
         {&f.Text1, &f.Txxx, &f.Txspread, &f.TXdead, &f.TXplanets, &f.TXnewton, &f.TxTenner})
        if (b->name() == name) return *b;
    throw std::invalid_argument(name);
}

// Each case uses a fresh world so earlier entries cannot shift limits that depend on other boxes.
// For example, Text1 is held to 10..6000 and an unreadable entry gives 10. TXdead keeps the
// leading whole number (12abc becomes 12) and caps at 100. TXnewton falls back to 2 when out of
// range.
TEST_F(StartPanel, LeavingABoxPutsItsNumberInRange) {
    const BoxCase cases[] = {
        {"Text1", "5", "10"},       {"Text1", "7000", "6000"},     {"Text1", "abc", "10"},
        {"Text1", "1500", "1500"},  {"Txxx", "0.5", "1"},          {"Txxx", "21", "20"},
        {"Txspread", "1", "2"},     {"Txspread", "12", "9"},       {"Txspread", "", "2"},
        {"TXdead", "150", "100"},   {"TXdead", "-5", "0"},         {"TXdead", "7.9", "7"},
        {"TXdead", "12abc", "12"},  {"TXdead", "junk", "0"},       {"TXplanets", "2", "42"},
        {"TXplanets", "30", "42"},  {"TXplanets", "5000", "3333"}, {"TXnewton", "0", "2"},
        {"TXnewton", "50000", "2"}, {"TXnewton", "20", "20"},
    };
    for (const BoxCase& c : cases) {
        ScenarioWorld fresh;
        form::TextBox& box = boxNamed(fresh.world->form, c.box);
        ScenarioWorld::enter(box, c.typed);
        EXPECT_EQ(box.text(), c.shown) << c.box << " <- " << c.typed;
    }
}

// TXplanets cannot go below the attractor top plus the reserve: 27 + 15 = 42. Raising the reserve
// to 100 lifts it to 127. With both at 0, its floor is 3.
TEST_F(StartPanel, TotsiKeepsRoomForAttractorsAndReserve) {
    ScenarioWorld::enter(f().TXplanets, "30");
    EXPECT_EQ(w().run.AttractorTop, 27);
    EXPECT_EQ(w().run.ReserveCount, 15);
    EXPECT_EQ(w().run.TopIndex, 42);
    ScenarioWorld::enter(f().TXdead, "150");
    EXPECT_EQ(w().run.ReserveCount, 100);
    EXPECT_EQ(f().TXplanets.text(), "127");
    EXPECT_EQ(w().run.TopIndex, 127);

    ScenarioWorld::enter(f().TxTenner, "0");
    ScenarioWorld::enter(f().TXdead, "0");
    ScenarioWorld::enter(f().TXplanets, "2");
    EXPECT_EQ(f().TXplanets.text(), "3");
}

// Entering 14.5 in TXnewton selects row 14.
TEST_F(StartPanel, NewtonSelectsTheRowItNames) {
    ScenarioWorld::enter(f().TXnewton, "14.5");
    EXPECT_EQ(f().Hcelest.value(), 14);
}

// Above the warning thresholds (2000 for TXplanets, 301 for TxTenner) the boxes take warning
// colours. Below them they return to the same colours as their neighbours.
TEST_F(StartPanel, BoxColoursWarnOfLargeSystems) {
    ScenarioWorld::enter(f().TXplanets, "2000");
    EXPECT_EQ(f().TXplanets.backColour(), (common::Rgb{255, 0, 0}));
    EXPECT_EQ(f().TXplanets.foreColour(), (common::Rgb{255, 222, 188}));
    ScenarioWorld::enter(f().TXplanets, "500");
    EXPECT_EQ(f().TXplanets.backColour(), f().TxTenner.backColour());
    EXPECT_EQ(f().TXplanets.foreColour(), f().Command2.backColour());

    ScenarioWorld::enter(f().TxTenner, "301");
    EXPECT_EQ(f().TxTenner.backColour(), (common::Rgb{128, 0, 0}));
    EXPECT_EQ(f().TxTenner.foreColour(), (common::Rgb{255, 155, 55}));
    ScenarioWorld::enter(f().TxTenner, "300");
    EXPECT_EQ(f().TxTenner.backColour(), f().Txxx.backColour());
    EXPECT_EQ(f().TxTenner.foreColour(), f().Txxx.foreColour());
}

TEST_F(StartPanel, TennerDoubleClickAddsOne) {
    f().TxTenner.doubleClick();
    EXPECT_EQ(f().TxTenner.text(), "28");
    f().TxTenner.type("2.5");
    f().TxTenner.doubleClick();
    EXPECT_EQ(f().TxTenner.text(), "3.5");
}

// TXTsword uses size 7 while its text holds a fractional number, and 8 for whole numbers or
// unreadable text. The size is the same after leaving the box.
TEST_F(StartPanel, SwordFontSizeShowsAFraction) {
    const std::pair<const char*, double> cases[] = {
        {"1534.5", 7}, {"1534", 8}, {"abc", 8}, {"-0.25", 7}};
    for (const auto& [text, size] : cases) {
        f().TXTsword.type(text);
        EXPECT_EQ(f().TXTsword.font().size, size) << text;
        f().TXTsword.leave();
        EXPECT_EQ(f().TXTsword.font().size, size) << text;
    }
}

// Hspac snaps down to a grid that coarsens with size: 153 becomes 150 and 1234 becomes 1200, with
// the step sizes given in each case. The time step is the snapped value / 10, or 1 at 0.
// StepImpulse is round(10 × step), so 1200 gives step 120 and impulse 1200.
TEST_F(StartPanel, HspacSnapsToItsGrid) {
    struct Case {
        int dragged, snapped, small, large;
    };
    const Case cases[] = {
        {153, 150, 5, 50}, {1234, 1200, 100, 500}, {2999, 2000, 1000, 2000},   {7, 7, 1, 2},
        {199, 195, 5, 50}, {10, 10, 5, 50},        {10000, 10000, 1000, 2000}, {0, 0, 1, 2}};
    for (const auto& [dragged, snapped, small, large] : cases) {
        f().Hspac.setValue(dragged);
        EXPECT_EQ(f().Hspac.value(), snapped) << dragged;
        EXPECT_EQ(f().Hspac.smallStep(), small) << dragged;
        EXPECT_EQ(f().Hspac.largeStep(), large) << dragged;
        const double step = snapped == 0 ? 1.0 : snapped / 10.0;
        EXPECT_EQ(w().run.TimeStep, step) << dragged;
        EXPECT_EQ(w().run.StepImpulse, static_cast<int>(std::lround(10 * step)));
    }
    f().Hspac.setValue(0);
    EXPECT_EQ(f().TXspac.text(), "10");
    f().Hspac.setValue(2999);
    EXPECT_EQ(f().TXspac.backColour(), (common::Rgb{191, 0, 0}));
}

// Typing alone holds TXspac to 1..30000. Leaving the box passes the value to Hspac and to the time
// step as value / 10.
TEST_F(StartPanel, TimeRateBoxStaysWithinItsLimits) {
    f().TXspac.type("0");
    EXPECT_EQ(f().TXspac.text(), "1");
    f().TXspac.type("40000");
    EXPECT_EQ(f().TXspac.text(), "30000");

    ScenarioWorld::enter(f().TXspac, "500");
    EXPECT_EQ(w().run.TimeStep, 50);
    EXPECT_EQ(f().Hspac.value(), 500);

    // Past the bar's end the bar takes 10000, whose handling sets the step again.
    ScenarioWorld::enter(f().TXspac, "15000");
    EXPECT_EQ(f().Hspac.value(), 10000);
    EXPECT_EQ(w().run.TimeStep, 1000);
    EXPECT_EQ(f().TXspac.text(), "10000");
}

// The speed options are clicked from 4 down to 0, so each click changes the time step away from
// the previous one.
TEST_F(StartPanel, SpeedOptionsSetTheTimeRate) {
    const double steps[] = {0.1, 1, 5, 20, 100};
    for (int k = 4; k >= 0; --k) {
        f().Oplank[static_cast<std::size_t>(k)].click();
        EXPECT_EQ(w().run.TimeStep, steps[k]) << k;
    }
}

}  // namespace
