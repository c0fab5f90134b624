// Launching craft through the controls as the program wires them: the pad's
// timer, the "Launch !" button and the boxes, bars and check boxes of the pad.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "program/wiring.h"
#include "common/random.h"
#include "controls/clock.h"
#include "controls/desktop.h"
#include "controls/timer.h"
#include "form/world.h"
#include "scenario/name_generator.h"
#include "tests/test_folder.h"

namespace {

/// A small table: the Sun, a world "Lutetia" at row 5 with some velocity,
/// rows 3..20 dead apart from 5, rows 21..30 dead and free for craft.
class Launch : public ::testing::Test {
  protected:
    // Lutetia is given a position and a velocity that differ on every axis, so that the craft
    // tests below can tell which axis each offset or thrust lands on.
    Launch() : dir(testsupport::freshFolder("tavlen-launch")) {
        clock.set({2024, 5, 17, 13, 45, 30});
        program::wireAll(w);
        for (controls::Timer* t : f.timers())
            scheduler.attach(*t);
        scenario::fillNameTables(w);
        for (auto& dead : w.table.Dead)
            dead = 1;
        w.run.TopIndex = 30;
        f.Hcelest.setMax(30);
        // GravStrength scales the thrust taken from the power bar; with 31, a power of 200 gives P
        // = 2 in the launch test below.
        w.run.GravStrength = 31;
        live(2, 1.0, "Sol");
        live(5, 1e-10, "Lutetia");
        w.table.PosX[5] = 10;
        w.table.PosY[5] = -3;
        w.table.PosZ[5] = 0.5;
        w.table.VelX[5] = 0.25;
        w.table.VelY[5] = -0.5;
        w.table.VelZ[5] = 0.125;
        // Selecting row 5 makes Lutetia the world craft launch from.
        f.Hcelest.setValue(5);
    }
    // The error_code overload keeps cleanup from throwing in the destructor.
    ~Launch() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void live(int row, double mass, const std::string& name) {
        w.table.Dead[row] = 0;
        w.table.Mass[row] = mass;
        w.table.BodyName[row] = name;
    }
    /// The user typing into a box and leaving it.
    static void enter(controls::TextBox& box, const std::string& text) {
        box.type(text);
        box.leave();
    }
    /// Angle typed into the pad, taken up by the next pad tick.
    void aim(const std::string& angle) {
        f.TXangle.type(angle);
        // 150 ms of virtual time lets the pad timer tick, and that tick is what takes the typed
        // angle up.
        scheduler.advance(150);
    }
    std::string log() const { return testsupport::readFile(dir / "events.txt"); }

    std::filesystem::path dir;
    controls::FakeClock clock;
    controls::FakeDesktop desktop;
    controls::VirtualScheduler scheduler;
    // Declared after dir, clock and desktop, because members are initialised in declaration order
    // and the World takes all three.
    std::unique_ptr<form::World> world =
        std::make_unique<form::World>(dir.string(), clock, desktop);
    form::World& w = *world;
    form::Form& f = w.form;
};

TEST_F(Launch, PadTickTakesTheAngleAndDrawsNeedleAndThrustShade) {
    struct Case {
        const char* angle;
        int power;
        int vert;
        double dirX, dirY;
        int red;
    };
    // The angle is in thousandths of a radian, and the direction is 4 times its cosine and sine:
    // 1570.796 is a quarter turn, giving (0, 4). The red of the thrust shade rises with the root
    // of the power: 3000 gives 224 + 30 = 254, and 100 gives Int(0.1826 × 224) + 30 = 70.
    const Case cases[] = {
        {"0", 3000, 500, 4, 0, 254},
        {"1570.79632679", 1, 0, 0, 4, 34},  // red: Int(sqrt(1/3000) * 224) + 30
        {"3141.59265359", 100, 1000, -4, 0, 70},
    };
    EXPECT_EQ(f.FraCosmo.caption(), "OI") << "until the pad's first tick";
    for (const Case& c : cases) {
        f.SCRpowER.setValue(c.power);
        f.ScrVert.setValue(c.vert);
        // Each case puts the caption back to OI so that the check below sees this case's tick
        // rename it.
        f.FraCosmo.setCaption("OI");
        aim(c.angle);
        EXPECT_EQ(f.FraCosmo.caption(), "Launchpad");
        EXPECT_NEAR(w.launch.LaunchDirX, c.dirX, 1e-9) << c.angle;
        EXPECT_NEAR(w.launch.LaunchDirY, c.dirY, 1e-9) << c.angle;
        EXPECT_EQ(f.LineAngle.x1(), 480);
        EXPECT_EQ(f.LineAngle.y1(), 1240);
        EXPECT_NEAR(f.LineAngle.x2(), 480 + 100 * c.dirX, 1e-6);
        EXPECT_NEAR(f.LineAngle.y2(), 1240 + 100 * c.dirY, 1e-6);
        EXPECT_EQ(f.LineZth.foreColour(), (common::Rgb{static_cast<std::uint8_t>(c.red), 63, 31}));
        EXPECT_EQ(f.Label12.backColour(), (common::Rgb{static_cast<std::uint8_t>(c.red),
                                                       static_cast<std::uint8_t>(c.red), 63}));
        // The Z line starts 100 below the vertical bar's value.
        EXPECT_EQ(f.LineZth.y1(), c.vert + 100);
    }
    EXPECT_EQ(w.table.BodyKind[5], 11);  // the selected body carries the craft kind
}

TEST_F(Launch, AngleZeroStartsOutsideTheWorldAndThrustFollowsTheCheckBox) {
    aim("0");
    f.SCRpowER.setValue(200);  // TXpower "200": P = 2 with GravStrength 31
    enter(f.Text10, "40");
    // The altitude box holds 1 and the station bar shows 100 for it; the craft starts one
    // altitude, 0.001, times the direction length 4 from the world.
    ASSERT_EQ(f.ScrStation.value(), 100);  // altitude 0.001

    f.ChTH.click();  // ticked at start: now outward
    EXPECT_EQ(f.ChTH.caption(), "Outward");
    f.Command12.click();
    const auto& t = w.table;
    EXPECT_EQ(t.Dead[21], 0);
    EXPECT_DOUBLE_EQ(t.PosX[21], 10 + 4 * 0.001);
    EXPECT_DOUBLE_EQ(t.PosY[21], -3);
    EXPECT_DOUBLE_EQ(t.PosZ[21], 0.5);
    // Outward thrust adds P times the direction over 100: 2 × 4 / 100 = 0.08 to VelX and, with 40
    // typed as the vertical value, 2 × 40 / 100 = 0.8 to VelZ.
    EXPECT_DOUBLE_EQ(t.VelX[21], 0.25 + 2 * 4 / 100.0);
    EXPECT_DOUBLE_EQ(t.VelY[21], -0.5);
    EXPECT_DOUBLE_EQ(t.VelZ[21], 0.125 + 2 * 40 / 100.0);

    f.ChTH.click();
    EXPECT_EQ(f.ChTH.caption(), "Inward");
    EXPECT_EQ(f.ChTH.backColour(), (common::Rgb{255, 127, 0}));
    f.Command12.click();
    // Inward thrust subtracts the same amounts, and the second craft takes the next free row, 22.
    EXPECT_DOUBLE_EQ(t.VelX[22], 0.25 - 2 * 4 / 100.0);
    EXPECT_DOUBLE_EQ(t.VelZ[22], 0.125 - 2 * 40 / 100.0);
}

TEST_F(Launch, DirectionIsTheOneOfTheLatestTick) {
    aim("0");
    f.TXangle.type("3141.59265359");
    // Typing alone changes nothing: only after the next tick does the craft start on the −X side.
    f.Command12.click();  // before the next tick: still along +X
    EXPECT_DOUBLE_EQ(w.table.PosX[21], 10 + 4 * 0.001);
    scheduler.advance(150);
    f.Command12.click();
    EXPECT_NEAR(w.table.PosX[22], 10 - 4 * 0.001, 1e-12);
}

// With an empty name box the craft is Thunder: white, of kind and class 11, with mass 500 ×
// 10^-18. Its list entry pads the name with three spaces before the row, and the log line carries
// the clock's time.
TEST_F(Launch, CraftIsWhiteListedShownAndLogged) {
    f.Command12.click();
    const auto& t = w.table;
    EXPECT_EQ(t.BodyName[21], "Thunder");
    EXPECT_EQ(t.BodyKind[21], 11);
    EXPECT_EQ(t.CraftClass[21], 11);
    EXPECT_EQ(t.WorldType[21], 1);
    EXPECT_EQ(t.ColR[21], 255);
    EXPECT_EQ(t.ColG[21], 255);
    EXPECT_EQ(t.ColB[21], 255);
    EXPECT_DOUBLE_EQ(t.Mass[21], 500 * 1e-18);
    EXPECT_EQ(w.NewObjectCount, 1);
    EXPECT_EQ(w.NewObjects[1], "Thunder   21");
    EXPECT_EQ(f.LaNu.caption().rfind("Thunder   21\r", 0), 0u);
    EXPECT_EQ(f.Labill.caption(), "New  21\rThunder\rLaunched from Lutetia");
    EXPECT_EQ(f.LaCosmo.caption(), "Thunder");
    const std::string line = "New Thunder 21, launched from Lutetia -> 500 x10^18kg";
    EXPECT_EQ(w.run.LastMessage, line);
    EXPECT_NE(log().find("13:45:30      " + line), std::string::npos) << log();
}

TEST_F(Launch, ButtonColourAlternates) {
    EXPECT_EQ(f.Command12.backColour(), (common::Rgb{255, 0, 0}));
    f.Command12.click();
    EXPECT_EQ(f.Command12.backColour(), (common::Rgb{255, 96, 0}));
    f.Command12.click();
    EXPECT_EQ(f.Command12.backColour(), (common::Rgb{255, 0, 0}));
}

// A launch from row 2 is refused, yet the button still switches colour.
TEST_F(Launch, RefusalsLeaveTheTableAlone) {
    const auto before = w.table.Dead;
    f.Hcelest.setValue(2);
    f.Command12.click();
    EXPECT_EQ(f.Labill.caption(), "Cannot launch from the sun's orbit.");
    EXPECT_EQ(w.table.Dead, before);
    EXPECT_EQ(f.Command12.backColour(), (common::Rgb{255, 96, 0}));

    f.Hcelest.setValue(5);
    for (int i = 21; i <= 30; ++i)
        w.table.Dead[i] = 0;
    // With every row from 21 to 30 alive there is no free row. The random state is unchanged, so
    // the refusal comes before any name is drawn.
    const auto rng = w.rng.state();
    f.Command12.click();
    EXPECT_EQ(f.Labill.caption(), "Whew, Tobb, we have a problem. No spare craft.");
    EXPECT_EQ(w.table.Dead[3], 1);  // rows 3..20 are never craft
    EXPECT_EQ(w.rng.state(), rng);
    EXPECT_EQ(w.NewObjectCount, 0);
}

// Rows 21 and 23 are alive, so the lowest dead row above twenty is 22.
TEST_F(Launch, CraftTakesTheLowestDeadRowAboveTwentyThatIsNotSelected) {
    w.table.Dead[21] = 0;
    w.table.Dead[23] = 0;
    f.Command12.click();
    EXPECT_EQ(w.table.Dead[22], 0);
    // A selected row that has died is not taken for the craft.
    w.table.Dead[24] = 1;
    // Row 24 is dead but selected, so the next craft passes over it and takes 25.
    w.run.Focus = 24;
    f.Command12.click();
    EXPECT_EQ(w.table.Dead[24], 1);
    EXPECT_EQ(w.table.Dead[25], 0);
}

/// The name a craft from `world` gets from a generator in `state` with an
/// empty name box, drawn in the order the launch draws.
std::string expectedName(std::uint32_t state, const std::string& world, const form::World& w) {
    common::Random r;
    r.setState(state);
    // Each index is the floored product of a draw and the count, so the draw order below must
    // match the launch exactly.
    auto index = [&r](int n) { return static_cast<std::size_t>(std::floor(double(r.draw()) * n)); };
    // q chooses between the two forms of name, and n keeps 2 or 3 letters of the world: for
    // Lutetia, "Lu" or "Lut".
    const std::size_t q = index(2);
    const std::size_t n = index(2) + 2;
    std::string name = world.substr(0, n);
    name += w.VowelSyllables[index(10)];
    name += w.ConsonantSyllables[index(26)];
    // The second form puts a capitalised letter-table entry from rows 10 to 34, plus a vowel
    // syllable, in front of the name and lowercases the rest.
    if (q == 1) {
        std::string front = w.LetterTable[index(25) + 10];
        front[0] = static_cast<char>(front[0] - 'a' + 'A');
        front += w.VowelSyllables[index(10)];
        for (char& c : name)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        name = front + name;
    }
    return name;
}

TEST_F(Launch, NameFromTheWorldDrawsInOrder) {
    int withFront = 0;
    // The test expects a box holding "X" to give the same generated name as an empty box.
    for (const char* box : {"", "X"}) {
        for (std::uint32_t state : {1u, 77u, 4242u, 99999u, 1234567u, 7654321u}) {
            f.Text11.type(box);
            w.rng.setState(state);
            const std::string expected = expectedName(state, "Lutetia", w);
            f.Command12.click();
            EXPECT_EQ(w.table.BodyName[21], expected) << state;
            if (expected.rfind("Lu", 0) != 0) ++withFront;
            w.table.Dead[21] = 1;
        }
    }
    // Across the twelve launches, at least one name has each form.
    EXPECT_GT(withFront, 0);  // both forms were seen
    EXPECT_LT(withFront, 12);
}

TEST_F(Launch, NamedCraftDrawOnceAndSequencesPrefixTheName) {
    struct Case {
        bool fire1, fire2;
        const char* box;
        const char* name;
    };
    // Sequences put a prefix and LaunchCount's number before the name; fire one's "a-" wins when
    // both are ticked. Thunderbird shows as Thunder under a prefix, while Probe stays whole.
    const Case cases[] = {
        {false, false, "Thunderbird", "Thunderbird"},
        {true, false, "Thunderbird", "a- 3-Thunder"},
        {false, true, "Thunderbird", "b= 3=Thunder"},
        {true, true, "Probe", "a- 3-Probe"},
    };
    w.run.LaunchCount = 4;
    for (const Case& c : cases) {
        f.Text11.type(c.box);
        f.ChF2.setChecked(c.fire2);
        f.CHtee.setChecked(c.fire1);
        // A copy of the generator advanced by one draw predicts the state after a launch with a
        // typed name: the name costs no draws.
        common::Random r = w.rng;
        r.draw();
        f.Command12.click();
        EXPECT_EQ(w.rng.state(), r.state()) << c.name;
        // Each entry starts with the name and then three spaces before its row number in the
        // twenties.
        EXPECT_EQ(w.NewObjects[w.NewObjectCount].rfind(std::string(c.name) + "   2", 0), 0u)
            << w.NewObjects[w.NewObjectCount];
    }
}

TEST_F(Launch, TrackingSelectsTheNewCraftAndExcludesFireOne) {
    // Tracking and fire one exclude each other: ticking tracking clears fire one, and clicking
    // fire one later clears tracking.
    f.CHtee.setChecked(true);
    f.ChtracK.click();
    EXPECT_TRUE(f.ChtracK.checked());
    EXPECT_FALSE(f.CHtee.checked());
    f.Command12.click();
    EXPECT_EQ(w.run.Focus, 21);
    EXPECT_EQ(f.LabWorld.caption(), "Thunder");
    f.CHtee.click();
    EXPECT_FALSE(f.ChtracK.checked());
}

TEST_F(Launch, CraftMassIsKeptWithinItsLimits) {
    struct Case {
        const char* box;
        double mass;
        const char* after;
    };
    // Boxes set from code (a loaded parameter file): only the launch checks them.
    const Case cases[] = {
        {"5000", 5000e-18, "5000"},
        {"5000000", 5e-12, "5000000"},
        {"40000000000", 5e-12, "5000000"},
        {"-20", 0, "0"},
    };
    int row = 21;
    for (const Case& c : cases) {
        f.txNewMass.setText(c.box);
        f.Command12.click();
        EXPECT_DOUBLE_EQ(w.table.Mass[row], c.mass) << c.box;
        EXPECT_EQ(f.txNewMass.text(), c.after);
        ++row;
    }
}

TEST_F(Launch, MassBoxChecksWhenLeftAndWhenDoubleClicked) {
    struct Case {
        const char* typed;
        bool doubleClick;
        const char* shown;
    };
    // Leaving the box keeps up to 40000000000 and turns anything larger into 5. A double-click
    // multiplies by ten and applies the same limit: 4000000000 becomes 40000000000, while
    // 6000000000 becomes 60000000000 and therefore 5.
    const Case cases[] = {
        {"40000000000", false, "40000000000"},
        {"60000000000", false, "5"},
        {"4000000000", true, "40000000000"},
        {"6000000000", true, "5"},
        {"-3", false, "0"},
    };
    for (const Case& c : cases) {
        f.Labill.setCaption("");
        enter(f.txNewMass, c.typed);
        if (c.doubleClick) f.txNewMass.doubleClick();
        EXPECT_EQ(f.txNewMass.text(), c.shown) << c.typed;
    }
    // The status line is cleared before each case, so only the last case, −3, leaves the
    // negative-mass message.
    EXPECT_EQ(f.Labill.caption(), "A craft cannot have a negative mass.");
}

TEST_F(Launch, AltitudeBarStepsAndBoxFollow) {
    struct Case {
        int value;
        const char* shown;
        int small, large;
    };
    // The steps grow with the value, and the box shows the value rounded down to a multiple of the
    // small step: 255 with step 10 shows 250, and 2999 with step 1000 shows 2000.
    const Case cases[] = {
        {15, "15", 1, 5},         {20, "20", 1, 5},           {255, "250", 10, 50},
        {1999, "1900", 100, 500}, {2999, "2000", 1000, 5000}, {30000, "30000", 1000, 5000},
    };
    for (const Case& c : cases) {
        f.ScrStation.setValue(c.value);
        EXPECT_EQ(f.Text12.text(), c.shown) << c.value;
        EXPECT_EQ(f.ScrStation.value(), c.value);  // the bar keeps its own value
        EXPECT_EQ(f.ScrStation.smallStep(), c.small);
        EXPECT_EQ(f.ScrStation.largeStep(), c.large);
    }
}

TEST_F(Launch, TypedValuesReachTheirBarsWithinRange) {
    struct Case {
        controls::TextBox form::Form::*box;
        controls::ScrollBar form::Form::*bar;
        const char* typed;
        const char* shown;
        int value;
        bool message;
    };
    // The vertical bar holds the box value plus 500: −300 gives 200, while −900 is kept at −500
    // and gives 0. Bad text such as "abc" becomes the least value, 1, with no message.
    const Case cases[] = {
        {&form::Form::Text12, &form::Form::ScrStation, "0", "1", 1, false},
        {&form::Form::Text12, &form::Form::ScrStation, "444.5", "400", 444, false},
        {&form::Form::Text12, &form::Form::ScrStation, "99999", "30000", 30000, true},
        {&form::Form::TXpower, &form::Form::SCRpowER, "2500", "2500", 2500, false},
        {&form::Form::TXpower, &form::Form::SCRpowER, "abc", "1", 1, false},
        {&form::Form::TXpower, &form::Form::SCRpowER, "4000", "3000", 3000, true},
        {&form::Form::Text10, &form::Form::ScrVert, "-300", "-300", 200, false},
        {&form::Form::Text10, &form::Form::ScrVert, "-900", "-500", 0, true},
        {&form::Form::Text10, &form::Form::ScrVert, "1e9", "500", 1000, true},
    };
    for (const Case& c : cases) {
        f.Labill.setCaption("");
        enter(f.*c.box, c.typed);
        EXPECT_EQ((f.*c.box).text(), c.shown) << c.typed;
        EXPECT_EQ((f.*c.bar).value(), c.value) << c.typed;
        EXPECT_EQ(f.Labill.caption().find("kept within") != std::string::npos, c.message)
            << c.typed << ": " << f.Labill.caption();
    }
}

TEST_F(Launch, PowerBarSnapsAndZBarShowsItsThrust) {
    // The power bar snaps down, 155 to 100 and 57 to 50, while 3000, 10 and 7 stay.
    const std::pair<int, int> snaps[] = {{155, 100}, {3000, 3000}, {57, 50}, {10, 10}, {7, 7}};
    for (auto [set, kept] : snaps) {
        f.SCRpowER.setValue(set);
        EXPECT_EQ(f.SCRpowER.value(), kept) << set;
        EXPECT_EQ(f.TXpower.text(), std::to_string(kept));
    }
    EXPECT_EQ(f.SCRpowER.smallStep(), 1);
    f.ScrVert.setValue(700);
    // The Z box shows the bar's value minus 500: 700 shows 200.
    EXPECT_EQ(f.Text10.text(), "200");
    f.ScrAngle.setValue(1234);
    EXPECT_EQ(f.TXangle.text(), "1234");
}

TEST_F(Launch, SequenceCountAndTriggerBoxes) {
    // A double-click doubles the count: 800 gives 1600, while 900 would give 1800 and comes back
    // as 4, and 0.5 gives 1.
    const std::pair<const char*, const char*> doubles[] = {
        {"2", "4"}, {"800", "1600"}, {"900", "4"}, {"0.5", "1"}};
    for (auto [before, after] : doubles) {
        f.TXfieX.setText(before);
        f.TXfieX.doubleClick();
        EXPECT_EQ(f.TXfieX.text(), after) << before;
    }
    enter(f.TXtrigger, "6000");
    // The second trigger is kept at least two above the first: 100 is replaced by 6002, while 7000
    // stays.
    EXPECT_EQ(f.TXtrig3.text(), "6002");
    enter(f.TXtrig3, "100");
    EXPECT_EQ(f.TXtrig3.text(), "6002");
    enter(f.TXtrig3, "7000");
    EXPECT_EQ(f.TXtrig3.text(), "7000");
}

TEST_F(Launch, FullListOfNewObjectsDropsItsOldestEntry) {
    // The list is one entry short of its limit of 9999.
    w.NewObjectCount = 9998;
    for (int k = 1; k <= 9998; ++k)
        w.NewObjects[k] = "old" + std::to_string(k);
    f.Command12.click();
    EXPECT_EQ(w.NewObjectCount, 9999);
    f.Command12.click();
    EXPECT_EQ(w.NewObjectCount, 9999);
    // The second launch shifts every entry down one place, so old1 is lost and the two craft fill
    // the last two places.
    EXPECT_EQ(w.NewObjects[1], "old2");
    EXPECT_EQ(w.NewObjects[9998], "Thunder   21");
    EXPECT_EQ(w.NewObjects[9999], "Thunder   22");
    const std::string shown = f.LaNu.caption();
    // The last 26 characters are the two newest entries, each of 12 characters followed by a
    // carriage return.
    EXPECT_EQ(shown.substr(shown.size() - 26), "Thunder   21\rThunder   22\r");
}

}  // namespace
