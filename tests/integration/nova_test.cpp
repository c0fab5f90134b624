// Novas as the user makes them: a scenario built from its button, a world
// selected, "Nova" clicked in each mode, and the multiple nova on its timer.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/random.h"
#include "controls/clock.h"
#include "controls/desktop.h"
#include "form/world.h"
#include "interventions/nova_names.h"
#include "program/wiring.h"
#include "scenario/window_load.h"
#include "tests/test_folder.h"
#include "tests/wired_world.h"

namespace {

// Row indices into the body table of the scenario the fixture loads. kNoRows is the exact caption
// expected when no dead row can take a new world.
constexpr int kMars = 21;
constexpr int kCeres = 6;
constexpr const char* kNoRows = "No new worlds possible. Make more dead worlds at start.";

class Nova : public ::testing::Test {
  protected:
    // Every test starts with Cdp[1] clicked, so the rows the tests name and their Dead flags come
    // from that scenario.
    Nova() { f().Cdp[1].click(); }

    form::World& w() { return *wired.world; }
    form::Form& f() { return wired.world->form; }
    physics::BodyTable& t() { return wired.world->table; }
    // type then leave acts like a user typing and moving on. Tests that call type alone check what
    // a nova reads from a box that was not left.
    void enter(controls::TextBox& box, const std::string& text) {
        box.type(text);
        box.leave();
    }
    void select(int row) { f().Hcelest.setValue(row); }
    int child() const { return wired.world->nova.NovaChild; }
    // Returns the text between the last two CRLF pairs. For "a\r\nb\r\n", end is 4 and start is 1,
    // so the result is "b". The log must end in CRLF and hold at least two of them.
    std::string lastLogLine() const {
        const std::string log = testsupport::readFile(wired.dir / "events.txt");
        const std::size_t end = log.rfind("\r\n");
        const std::size_t start = log.rfind("\r\n", end - 1);
        return log.substr(start + 2, end - start - 2);
    }
    /// Everything a refused nova must leave as it was.
    std::vector<std::string> snapshot() {
        // Each row up to TopIndex becomes name, Dead, Mass, PosX and VelY, and the last entry
        // joins NewObjectCount with LaNu's caption. Any change to these alters the vector.
        std::vector<std::string> rows;
        for (int i = 0; i <= w().run.TopIndex; ++i)
            rows.push_back(t().BodyName[i] + std::to_string(t().Dead[i]) + "," +
                           std::to_string(t().Mass[i]) + "," + std::to_string(t().PosX[i]) + "," +
                           std::to_string(t().VelY[i]));
        rows.push_back(std::to_string(w().NewObjectCount) + f().LaNu.caption());
        return rows;
    }
    // Sets Dead to 0 on every row from 3 to TopIndex except keep; rows 0..2 are left as they are.
    // A keep of -1 matches no row.
    void killAllDeadRowsBut(int keep) {
        for (int i = 3; i <= w().run.TopIndex; ++i)
            if (i != keep) t().Dead[i] = 0;
    }

    // Built before the constructor body runs, so the click in the constructor reaches a wired
    // world.
    testsupport::WiredWorld wired{"tavlen-nova"};
};

// Total mass, centre of mass and total momentum of two rows.
struct Pair {
    double mass, x, y, z, vx, vy, vz;
};

Pair centreAndMomentum(const physics::BodyTable& t, int a, int b) {
    const double m = t.Mass[a] + t.Mass[b];
    // Masses 1 and 3 at x 0 and 4 give a centre x of 3. Momentum sums mass times velocity with no
    // division.
    auto centre = [&](const auto& c) { return (t.Mass[a] * c[a] + t.Mass[b] * c[b]) / m; };
    auto momentum = [&](const auto& c) { return t.Mass[a] * c[a] + t.Mass[b] * c[b]; };
    return {m,
            centre(t.PosX),
            centre(t.PosY),
            centre(t.PosZ),
            momentum(t.VelX),
            momentum(t.VelY),
            momentum(t.VelZ)};
}

TEST_F(Nova, SpinSplitsTheSelectedWorldIntoACirclingPair) {
    select(kMars);
    const Pair before{t().Mass[kMars],
                      t().PosX[kMars],
                      t().PosY[kMars],
                      t().PosZ[kMars],
                      t().Mass[kMars] * t().VelX[kMars],
                      t().Mass[kMars] * t().VelY[kMars],
                      t().Mass[kMars] * t().VelZ[kMars]};
    // Impacts and a crater are set first so the test can see the split clear them.
    t().Impacts[kMars] = 4;
    t().CraterSize[3][kMars] = 40;
    const int expectedChild = 17;  // the first rogue row: dead in scenario 1
    ASSERT_EQ(t().Dead[expectedChild], 1);

    f().Command11.click();

    const int r = child();
    ASSERT_EQ(r, expectedChild);
    EXPECT_EQ(t().Dead[r], 0);
    // EXPECT_EQ on doubles: the parent must hold exactly half, and the two masses must add back to
    // the original exactly.
    EXPECT_EQ(t().Mass[kMars], before.mass / 2);
    EXPECT_EQ(t().Mass[r] + t().Mass[kMars], before.mass);
    const Pair after = centreAndMomentum(t(), r, kMars);
    // Spin keeps the centre within 1e-9 in x and y, and z exactly. It also keeps the summed
    // momentum within 1e-18.
    EXPECT_NEAR(after.x, before.x, 1e-9);
    EXPECT_NEAR(after.y, before.y, 1e-9);
    EXPECT_EQ(after.z, before.z);
    EXPECT_NEAR(after.vx, before.vx, 1e-18);
    EXPECT_NEAR(after.vy, before.vy, 1e-18);
    const double apart = std::hypot(t().PosX[r] - t().PosX[kMars], t().PosY[r] - t().PosY[kMars]);
    // The halves sit TXmo/500 apart in the x-y plane; a TXmo of 250 would give 0.5.
    EXPECT_NEAR(apart, std::stod(f().TXmo.text()) / 500, 1e-12);

    for (int row : {r, kMars}) {
        EXPECT_EQ(t().BodyKind[row], 0) << row;
        EXPECT_EQ(t().Impacts[row], 0) << row;
    }
    EXPECT_EQ(t().CraterSize[3][kMars], 0);
    EXPECT_EQ(w().run.Focus, kMars);
    EXPECT_EQ(f().Hcelest.value(), kMars);
    EXPECT_EQ(f().Labill.caption(), "New world 17\rMars world\r" + t().BodyName[r]);
    EXPECT_EQ(w().NewObjectCount, 1);
    EXPECT_EQ(w().NewObjects[1], t().BodyName[r] + "   17");
    EXPECT_EQ(f().LaNu.caption().rfind(t().BodyName[r] + "   17\r_\r", 0), 0u);
    // Burst slots 2 to 5 alternate between the child and the parent.
    EXPECT_EQ(w().run.BurstSlots[2], r);
    EXPECT_EQ(w().run.BurstSlots[3], kMars);
    EXPECT_EQ(w().run.BurstSlots[4], r);
    EXPECT_EQ(w().run.BurstSlots[5], kMars);
    // The first start's reset of the parameters clicked Spin.
    const std::string text =
        "Spin Mars to form " + t().BodyName[kMars] + " + Mars world " + t().BodyName[r];
    // Only the tail of the line is compared, so whatever precedes the text is free.
    EXPECT_EQ(lastLogLine().substr(lastLogLine().size() - text.size()), text) << lastLogLine();
}

TEST_F(Nova, BeforeAnyModeClickTheLogTextStartsWithABlank) {
    // A later start loads the saved parameters and clicks no option.
    auto later = std::make_unique<form::World>(wired.dir.string(), wired.clock, wired.desktop);
    program::wireAll(*later);
    scenario::windowLoad(*later);
    later->form.Cdp[1].click();
    later->form.Hcelest.setValue(kMars);
    later->form.Command11.click();
    // No mode was clicked, so the mode word is empty and the log shows two spaces before "Mars to
    // form".
    EXPECT_EQ(later->nova.NovaModeWord, "");
    EXPECT_NE(lastLogLine().find("  Mars to form "), std::string::npos) << lastLogLine();
}

TEST_F(Nova, MarsNamesAndDirectionComeFromTheDrawsInOrder) {
    select(kMars);
    // A copy of the generator replays the nova's draws in order: the direction code, then a vowel
    // and a consonant for the new name, then the same for the parent.
    common::Random expected = w().rng;
    auto V = [&] {
        // The draw is scaled by 10 and floored to give the index, so a draw of 0.37 picks entry 3.
        // Consonants are scaled by 26.
        return w().VowelSyllables[std::size_t(std::floor(double(expected.draw()) * 10))];
    };
    auto C = [&] {
        return w().ConsonantSyllables[std::size_t(std::floor(double(expected.draw()) * 26))];
    };
    // A draw of 0.6 gives code 2.
    const int code = int(std::floor(double(expected.draw()) * 4));
    std::string newName = "Mars" + V();
    newName += C();
    std::string parent = "Mars" + V();
    parent += C();
    const double x = t().PosX[kMars];
    const double y = t().PosY[kMars];

    f().Command11.click();

    const int r = child();
    EXPECT_EQ(t().BodyName[kMars], parent);
    if (newName == parent)  // rule 3: an upper-case syllable before the lower-cased name
        EXPECT_NE(t().BodyName[r].find("mars"), std::string::npos) << t().BodyName[r];
    else
        EXPECT_EQ(t().BodyName[r], newName);
    // Code 0 moves the parent towards -X, 1 towards -Y, 2 towards +X, 3 towards +Y.
    const double dx[] = {-1, 0, 1, 0};
    const double dy[] = {0, -1, 0, 1};
    // Each axis checks that the parent moved with the sign in dx and dy, and stayed put where the
    // table holds 0.
    EXPECT_EQ(t().PosX[kMars] < x, dx[code] < 0) << code;
    EXPECT_EQ(t().PosX[kMars] > x, dx[code] > 0) << code;
    EXPECT_EQ(t().PosY[kMars] < y, dy[code] < 0) << code;
    EXPECT_EQ(t().PosY[kMars] > y, dy[code] > 0) << code;
}

TEST_F(Nova, SmallWorldNamesComeFromTheDrawsInOrder) {
    select(kCeres);
    ASSERT_LT(t().Mass[kCeres] / 2, 2e-8);  // both halves are small worlds
    common::Random expected = w().rng;
    auto pick = [&](const auto& table, int span) {
        return table[std::size_t(std::floor(double(expected.draw()) * span))];
    };
    auto V = [&] { return pick(w().VowelSyllables, 10); };
    auto C = [&] { return pick(w().ConsonantSyllables, 26); };
    // V11 and C27 pick from a span one entry wider than V and C.
    auto V11 = [&] { return pick(w().VowelSyllables, 11); };
    auto C27 = [&] { return pick(w().ConsonantSyllables, 27); };
    expected.draw();  // the direction code
    std::string newWorld = "Ceres" + V();
    newWorld += C();
    std::string parent = "Ceres" + V();
    parent += C();
    // On a clash, an upper-cased syllable drawn from the wider span goes before the lower-cased
    // new name.
    if (newWorld == parent) {
        std::string head = V11();
        for (char& ch : head)
            ch = char(std::toupper(static_cast<unsigned char>(ch)));
        for (char& ch : newWorld)
            ch = char(std::tolower(static_cast<unsigned char>(ch)));
        newWorld = head + newWorld;
    }
    // Both names now have more than 5 characters: each keeps its first 4.
    parent = parent.substr(0, 4) + C27();
    newWorld = newWorld.substr(0, 4) + C();

    f().Command11.click();

    EXPECT_EQ(t().BodyName[kCeres], parent);
    EXPECT_EQ(t().BodyName[child()], newWorld);
}

TEST_F(Nova, ShatterScattersThenKicksInTheOrderOfTheDraws) {
    enter(f().TXmo, "60");
    f().OpExIm[2].click();
    select(kMars);
    common::Random expected = w().rng;
    auto rnd = [&] { return double(expected.draw()); };
    // TXmo 60 gives p = 0.6. Each axis moves by p times the difference of two draws, so at most
    // 0.6 either way.
    const double p = 60.0 / 100;
    const double parent[] = {t().PosX[kMars], t().PosY[kMars], t().PosZ[kMars]};
    const double vel[] = {t().VelX[kMars], t().VelY[kMars], t().VelZ[kMars]};
    double place[3];
    for (int axis = 0; axis < 3; ++axis) {
        const double r1 = rnd();
        const double r2 = rnd();
        place[axis] = parent[axis] + p * r1 - p * r2;
    }
    double kicks[6];
    // floor(draw*50) is 0..49; minus 25 and over 180, each kick lies between -25/180 and 24/180.
    // The first three kicks go to the child and the last three to the parent.
    for (double& k : kicks)
        k = (std::floor(rnd() * 50) - 25) / 180;

    f().Command11.click();

    const int r = child();
    EXPECT_EQ(t().PosX[r], place[0]);
    EXPECT_EQ(t().PosY[r], place[1]);
    EXPECT_EQ(t().PosZ[r], place[2]);
    // In Shatter the parent's position is untouched; only the child is scattered.
    EXPECT_EQ(t().PosX[kMars], parent[0]);
    EXPECT_EQ(t().VelX[r], vel[0] + kicks[0]);
    EXPECT_EQ(t().VelY[r], vel[1] + kicks[1]);
    EXPECT_EQ(t().VelZ[r], vel[2] + kicks[2]);
    EXPECT_EQ(t().VelX[kMars], vel[0] + kicks[3]);
    EXPECT_EQ(t().VelY[kMars], vel[1] + kicks[4]);
    EXPECT_EQ(t().VelZ[kMars], vel[2] + kicks[5]);
}

TEST_F(Nova, EachModeMovesAndKicksThePairItsWay) {
    struct Case {
        int option;
        const char* word;
        bool keepsMomentum;
        bool keepsCentre;
        double divisor;  ///< with TXmo 60
    };
    const Case cases[] = {
        {0, "Explode", false, true, 20},
        {1, "Spin", true, true, 0},
        {2, "Shatter", false, false, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        enter(f().TXmo, "60");
        f().OpExIm[std::size_t(c.option)].click();
        // Cleared before each click, so the divisor checked afterwards is the one this mode set.
        w().nova.NovaKickDivisor = 0;
        select(kMars);
        const double m = t().Mass[kMars];
        const Pair before{m,
                          t().PosX[kMars],
                          t().PosY[kMars],
                          t().PosZ[kMars],
                          m * t().VelX[kMars],
                          m * t().VelY[kMars],
                          m * t().VelZ[kMars]};
        f().Command11.click();
        const int r = child();
        const Pair after = centreAndMomentum(t(), r, kMars);
        const double moved = std::abs(after.x - before.x) + std::abs(after.y - before.y) +
                             std::abs(after.z - before.z);
        const double pushed = std::abs(after.vx - before.vx) + std::abs(after.vy - before.vy) +
                              std::abs(after.vz - before.vz);
        // Explode and Spin keep the centre within 1e-9; only Spin keeps momentum within 1e-20.
        EXPECT_EQ(moved < 1e-9, c.keepsCentre) << moved;
        EXPECT_EQ(pushed < 1e-20, c.keepsMomentum) << pushed;
        EXPECT_EQ(w().nova.NovaKickDivisor, c.divisor);
        EXPECT_EQ(w().nova.NovaModeWord, c.word);
        // The first place the mode word appears on the line must be directly followed by " Mars".
        EXPECT_EQ(lastLogLine().find(std::string(c.word) + " Mars"), lastLogLine().find(c.word));
        if (c.option == 2) {
            EXPECT_EQ(t().PosX[kMars], before.x);  // the parent stays put
            EXPECT_LE(std::abs(t().PosZ[r] - before.z), 60.0 / 100);
        }
    }
}

TEST_F(Nova, RefusalsLeaveTheTableAlone) {
    struct Case {
        const char* what;
        int focus;
        int keepDead;  ///< the one row left dead, or -1 for none, 0 for all
        int newObjects;
        const char* message;
    };
    const Case cases[] = {
        {"the Sun", 2, 0, 0,
         "Not enough potential to split the sun. Select a planet or moon for Nova."},
        {"no dead row", kMars, -1, 0, kNoRows},
        {"only the selected row is dead", kMars, kMars, 0, kNoRows},
        {"list full", kMars, 0, 3323, "Universe depleted. Entropy meltdown."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case clicks Cdp[1] again, as the constructor does, before changing the table.
        f().Cdp[1].click();
        select(c.focus);
        // keepDead 0 leaves the scenario's Dead flags as loaded.
        if (c.keepDead != 0) killAllDeadRowsBut(c.keepDead);
        w().NewObjectCount = static_cast<std::int16_t>(c.newObjects);
        const auto before = snapshot();
        // A refusal must draw no random numbers, so the generator state must match too.
        const auto state = w().rng.state();
        f().Command11.click();
        EXPECT_EQ(f().Labill.caption(), c.message);
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(w().rng.state(), state);
    }
}

TEST_F(Nova, WithoutAScenarioTheButtonAsksForOne) {
    auto owned = std::make_unique<form::World>(wired.dir.string(), wired.clock, wired.desktop);
    form::World& fresh = *owned;
    program::wireAll(fresh);
    scenario::windowLoad(fresh);
    EXPECT_FALSE(fresh.form.Command11.enabled());
    // press() runs the handler although enabled() is false; the handler itself answers with the
    // request for a scenario.
    fresh.form.Command11.press();  // as the multiple-nova timer would
    EXPECT_EQ(fresh.form.Labill.caption(), "Select ^ System 1-10");
}

TEST_F(Nova, TheLastNewObjectIsMadeThenTheListIsFull) {
    select(kMars);
    // One below the count of the "list full" refusal, so exactly one more nova fits.
    w().NewObjectCount = 3322;
    f().Command11.click();
    EXPECT_EQ(w().NewObjectCount, 3323);
    EXPECT_EQ(f().Labill.caption().rfind("New world", 0), 0u);
    const int r = child();
    // The entry must sit at the very end: name, three spaces, the row, then a carriage return.
    // That is why 4 plus the digits of the row is subtracted from the size.
    EXPECT_EQ(f().LaNu.caption().find(t().BodyName[r] + "   " + std::to_string(r) + "\r"),
              f().LaNu.caption().size() - t().BodyName[r].size() - 4 - std::to_string(r).size())
        << "the newest entry comes last";
    f().Command11.click();
    EXPECT_EQ(f().Labill.caption(), "Universe depleted. Entropy meltdown.");
    EXPECT_EQ(w().NewObjectCount, 3323);
    EXPECT_EQ(child(), r + 1) << "the row was chosen before the refusal";
}

TEST_F(Nova, SearchStopsAtTheTopRowWhateverTheBodiesBoxSays) {
    select(kMars);
    killAllDeadRowsBut(-1);
    // Row 43 lies just past TopIndex 42.
    ASSERT_EQ(w().run.TopIndex, 42);
    enter(f().TXplanets, "3000");  // above the rows of this run: all dead
    ASSERT_EQ(f().TXplanets.text(), "3000");
    f().Command11.click();
    EXPECT_EQ(f().Labill.caption(), kNoRows);
    // Row 43 stays dead: the search stops at TopIndex whatever TXplanets holds.
    EXPECT_EQ(t().Dead[43], 1);

    // Edited below: only the rows under it are searched.
    t().Dead[30] = 1;
    t().Dead[12] = 1;
    // Typed below, not yet left: only the rows under it are searched.
    f().TXplanets.type("20");
    f().Command11.click();
    // With 20 typed, only rows under 20 are searched, and of those only row 12 is dead.
    EXPECT_EQ(child(), 12);
    f().TXplanets.type("12");
    f().Command11.click();
    EXPECT_EQ(f().Labill.caption(), kNoRows);
    // A value past TopIndex is capped there, so the dead row 30 is found and brought back.
    f().TXplanets.type("99999");
    f().Command11.click();
    EXPECT_EQ(child(), 30);
    EXPECT_EQ(t().Dead[30], 0);
}

TEST_F(Nova, SmallWorldsGetShortNames) {
    select(kCeres);  // far below 2e-8 after the split
    for (int k = 0; k < 6; ++k) {
        f().Command11.click();
        ASSERT_EQ(f().Labill.caption().rfind("New world", 0), 0u) << f().Labill.caption();
        const int r = child();
        // charCount counts characters, not bytes. Both names stay within 8 after each of six
        // successive splits of the same row.
        EXPECT_LE(interventions::charCount(t().BodyName[kCeres]), 8u) << t().BodyName[kCeres];
        EXPECT_LE(interventions::charCount(t().BodyName[r]), 8u) << t().BodyName[r];
        EXPECT_EQ(t().BodyName[kCeres].substr(0, 2), "Ce");
    }
}

TEST_F(Nova, ACraftBreaksIntoWreckage) {
    const std::pair<std::string, std::string> pairs[] = {
        {"scrap", "debris"}, {"flotsam", "jetsom"}, {"junk", "garbage"}};
    select(kMars);
    // Both fields are set to 11 before the click. The split then names the halves from one of
    // three fixed pairs, sets both kinds to 9, negates the parent's CraftClass and gives the child
    // 0.
    t().CraftClass[kMars] = 11;
    t().BodyKind[kMars] = 11;
    f().Command11.click();
    const int r = child();
    bool named = false;
    for (const auto& [piece, parent] : pairs)
        named = named || (t().BodyName[r] == piece && t().BodyName[kMars] == parent);
    EXPECT_TRUE(named) << t().BodyName[r] << " / " << t().BodyName[kMars];
    EXPECT_EQ(t().BodyKind[r], 9);
    EXPECT_EQ(t().BodyKind[kMars], 9);
    EXPECT_EQ(t().CraftClass[kMars], -11);
    EXPECT_EQ(t().CraftClass[r], 0);
}

TEST_F(Nova, SeparationBoxTakesAtLeastOne) {
    const struct {
        const char* typed;
        const char* shown;
        double value;
    } cases[] = {
        {"250", "250", 250}, {"0.5", "1", 1}, {"", "1", 1},         {"abc", "1", 1},
        {"12abc", "12", 12}, {"-40", "1", 1}, {" 75 ", " 75 ", 75},
    };
    for (const auto& c : cases) {
        enter(f().TXmo, c.typed);
        EXPECT_EQ(f().TXmo.text(), c.shown) << c.typed;
        EXPECT_EQ(w().nova.NovaSeparation, c.value) << c.typed;
    }
    // A nova reads the box without leaving it.
    f().TXmo.type("0");
    select(kMars);
    f().Command11.click();
    EXPECT_EQ(f().TXmo.text(), "1");
    EXPECT_EQ(w().nova.NovaSeparation, 1);
}

TEST_F(Nova, MultipleNovaEndsOnTheDominantPlanet) {
    select(kMars);
    const double mass = t().Mass[kMars];
    // The button's colour before the run; it must come back once the run ends.
    const auto red = f().Command11.backColour();
    enter(f().TXgap, "100");
    f().Command10.click();
    EXPECT_TRUE(f().TimAfrica.enabled());
    EXPECT_EQ(f().Command11.backColour(), f().Text13.backColour());
    // The first tick at 100 ms makes the first nova, and its child becomes DominantPlanet.
    wired.scheduler.advance(100);
    const int first = child();
    EXPECT_EQ(w().nova.DominantPlanet, first);
    // Six more ticks bring the count to seven. Mars is halved seven times to 1/128 of its mass,
    // while the first child keeps half.
    wired.scheduler.advance(600);
    EXPECT_EQ(w().NewObjectCount, 7);
    EXPECT_EQ(w().run.Focus, kMars);
    EXPECT_EQ(t().Mass[kMars], mass / 128);
    EXPECT_EQ(t().Mass[first], mass / 2);
    // The next tick makes no nova. It turns the timer off and moves the focus to the dominant
    // planet.
    wired.scheduler.advance(100);
    EXPECT_FALSE(f().TimAfrica.enabled());
    EXPECT_EQ(w().NewObjectCount, 7);
    EXPECT_EQ(w().run.Focus, first);
    EXPECT_EQ(f().Labill.caption(), "Dominant planet " + std::to_string(first) + "\r" +
                                        f().Lapl[std::size_t(t().WorldType[first])].toolTip() +
                                        "\r" + t().BodyName[first]);
    EXPECT_EQ(f().Command11.backColour(), red);
    EXPECT_EQ(f().Command10.backColour(), f().Text13.backColour());
}

TEST_F(Nova, MultipleNovaOfRefusalsKeepsTheSelection) {
    select(kMars);
    killAllDeadRowsBut(-1);
    f().TXbanana.setText("3");
    f().Command10.click();
    // After 888 ms of virtual time every tick has been refused, the timer is off and the focus
    // stays on Mars.
    wired.scheduler.advance(222 * 4);
    EXPECT_FALSE(f().TimAfrica.enabled());
    EXPECT_EQ(w().run.Focus, kMars);
    EXPECT_EQ(f().Labill.caption(), kNoRows);
}

TEST_F(Nova, MultipleNovaGapIsLimitedToTheTimersRange) {
    select(kMars);
    const struct {
        const char* gap;
        const char* shown;
        int interval;
    } cases[] = {
        {"-5", "0", 0}, {"99999", "65535", 65535}, {"300.5", "300.5", 300}, {"abc", "abc", 0}};
    for (const auto& c : cases) {
        f().TXgap.setText(c.gap);
        f().Command10.click();  // starts
        EXPECT_EQ(f().TXgap.text(), c.shown) << c.gap;
        EXPECT_EQ(f().TimAfrica.intervalMs(), c.interval) << c.gap;
        EXPECT_TRUE(f().TimAfrica.enabled());
        f().Command10.click();  // stops
        EXPECT_FALSE(f().TimAfrica.enabled());
    }
    const int made = w().NewObjectCount;
    f().TXgap.setText("0");
    f().Command10.click();
    // With an interval of 0, no tick comes in ten seconds of virtual time.
    wired.scheduler.advance(10000);
    EXPECT_EQ(w().NewObjectCount, made) << "an interval of 0 never ticks";
    f().Command10.click();

    select(2);  // the Sun: the colours change, nothing starts
    f().Command10.click();
    EXPECT_FALSE(f().TimAfrica.enabled());
}

}  // namespace
