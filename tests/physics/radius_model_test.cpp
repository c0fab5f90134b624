// The radius model's values for masses, known names and scarred surfaces.
#include "physics/radius_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/physics/table_fixtures.h"

namespace physics {
namespace {

// One case of the radius model: a name, a mass, a scar level written into row 5 before the call,
// and the value Squash must give within 1e-6.
struct RadiusCase {
    const char* name;
    double mass;
    float scar;
    double expected;
};

// A known name outweighs the mass, as "Sol" shows at 1.0 and at 1e-8 alike. An unknown name
// follows the mass rule: a rock of 1e-8 gives 0.075339, two thirds of massRadius(1e-8) = 0.113009.
// Earth's value rises from 0.424733 to 0.538671 once its row carries scar 111.
TEST(RadiusModel, GivesTheKnownValues) {
    const RadiusCase cases[] = {
        {"Rock", 1e-8, 0, 0.075339},
        {"Earth", 3.00245839827e-6, 0, 0.424733},
        {"Earth", 3.00245839827e-6, 111, 0.538671},
        {"Rock", 0, 0, 0},
        {"Sol", 1.0, 0, 46.666667},
        {"Sol", 1e-8, 0, 46.666667},
        {"Gygiea", 1e-8, 0, 0.075339},
        {"Amphitrite", 1e-8, 0, 0.075339},
        {"Hygiea", 1e-8, 99, (2.0 / 3.0) * 0.0222},
        {"Apmphitrite", 1e-8, 17, (2.0 / 3.0) * 0.02},
        {"Pan", 1e-8, 0, (2.0 / 3.0) * 0.0014},
        // Same length, first and last letter as a known body, yet not its name.
        {"Mass", 1e-8, 0, 0.075339},
        {"Mors", 1e-8, 0, 0.075339},
        {"Tiran", 1e-8, 0, 0.075339},
        {"Mars", 1e-8, 0, (2.0 / 3.0) * 0.33895},
    };
    auto t = testing::deadTable();
    for (const RadiusCase& c : cases) {
        t->ScarLevel[5] = c.scar;
        // All cases share row 5, so each case overwrites the scar the case before left there.
        EXPECT_NEAR(Squash(c.mass, c.name, 5, *t), c.expected, 1e-6) << c.name << " " << c.scar;
    }
}

// "sol" gets a rock's value while "Sol" keeps its own, and a trailing space or empty text finds no
// known radius.
TEST(RadiusModel, ComparesNamesWithLetterCase) {
    auto t = testing::deadTable();
    EXPECT_EQ(Squash(1.0, "sol", 3, *t), Squash(1.0, "Rock", 3, *t));
    EXPECT_NE(Squash(1.0, "Sol", 3, *t), Squash(1.0, "sol", 3, *t));
    EXPECT_EQ(knownRadius("Sol "), nullptr);
    EXPECT_EQ(knownRadius(""), nullptr);
}

TEST(RadiusModel, MassRuleOfTheDefaultMass) {
    EXPECT_NEAR(massRadius(1e-8), 0.113009, 1e-6);
}

// Negative, NaN and negative-zero masses give exactly 0 for an unknown name. Both end rows carry
// scar 222, so the last two checks hold at whichever end an out-of-range row is taken; there the
// known name counts for nothing.
TEST(RadiusModel, OddInputsGiveFiniteValuesAndStayInTheTable) {
    auto t = testing::deadTable();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double mass : {-1.0, -1e-8, nan, -0.0})
        EXPECT_EQ(Squash(mass, "Rock", 3, *t), 0.0);
    // A known name still counts for a body without mass.
    EXPECT_NEAR(Squash(-1.0, "Sol", 3, *t), 46.666667, 1e-6);
    t->ScarLevel[0] = 222;
    t->ScarLevel[kMaxRow] = 222;
    EXPECT_EQ(Squash(1e-8, "Sol", -7, *t), Squash(1e-8, "Rock", 0, *t));
    EXPECT_EQ(Squash(1e-8, "Sol", 40000, *t), Squash(1e-8, "Rock", 0, *t));
}

}  // namespace
}  // namespace physics
