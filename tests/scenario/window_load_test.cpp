// The window load step, the start-up timer's seed counter and attract
// animation, the quick selections and the two value sets.
#include <gtest/gtest.h>

#include "controls/timer.h"
#include "scenario_world.h"

namespace {

using scenariotest::ScenarioWorld;

// On first start, the load step sets the defaults, runs the reset, and saves the parameter file
// from the boxes. The file is compared whole, with one CRLF-ended line.
TEST(WindowLoad, FirstStartWritesTheDefaults) {
    ScenarioWorld s;
    form::World& w = *s.world;
    EXPECT_EQ(w.run.ForceSetting, 10.0);
    EXPECT_EQ(w.PiValue, 3.14159265358979);
    EXPECT_EQ(w.nova.NovaSeparation, 200);
    EXPECT_EQ(w.form.LaMass.caption(), "Sol");
    EXPECT_EQ(w.form.PicWorld.place().top, 11280);
    EXPECT_EQ(w.form.PicMoon.canvas.font.family, "Georgia");
    // The reset ran and the save took its values from the boxes.
    EXPECT_EQ(w.form.TXTsword.text(), "1800");
    EXPECT_EQ(w.run.AttractorTop, 27);
    EXPECT_EQ(w.run.ReserveCount, 15);
    EXPECT_EQ(scenariotest::readFile(s.parameterFile()),
              "1,42,1500,0,8,0,0,1,200,27,10,0,10,1600,0,2000,60,5,15,10,60,500000,0,200,0,"
              "1800,800,200,0,1,7777,0,0,60,4444,9000,0\r\n");
}

// Each tick comes 15 time units apart and adds one to the seed shown in TXran. After 32000 the
// next tick wraps to -32000.
TEST(StartupTimer, CountsTheSeedAndWrapsAfter32000) {
    ScenarioWorld s;
    form::World& w = *s.world;
    controls::VirtualScheduler scheduler;
    scheduler.attach(w.form.Tr);
    scheduler.advance(15 * 3);
    EXPECT_EQ(w.form.TXran.text(), "3");
    EXPECT_EQ(w.SeedValue, 3);
    scheduler.advance(15 * 31997);
    EXPECT_EQ(w.form.TXran.text(), "32000");
    scheduler.advance(15);
    EXPECT_EQ(w.form.TXran.text(), "-32000");
    EXPECT_EQ(w.SeedValue, -32000);
}

// Each tick moves AttractPhase by 0.1, and the button nearest the phase takes Command2's colour.
// Past phase 10 the status line glows in that colour. Past 20 the phase wraps below 1 and the
// status line returns to Command3's colour.
TEST(StartupTimer, HighlightWalksOverTheButtonsThenTheStatusLineGlows) {
    ScenarioWorld s;
    form::Form& f = s.world->form;
    const common::Rgb go = f.Command2.backColour();
    const common::Rgb www = f.Command3.backColour();
    for (int i = 0; i < 5; ++i)
        f.Tr.tick();                        // phase 0.5
    EXPECT_EQ(f.Cdp[2].backColour(), go);   // round(1.5) = 2
    EXPECT_EQ(f.Cdp[0].backColour(), www);  // round(0.5) = 0
    EXPECT_EQ(f.Labill.foreColour(), www);
    for (int i = 0; i < 100; ++i)
        f.Tr.tick();  // phase 10.5
    EXPECT_EQ(f.Labill.foreColour(), go);
    for (int i = 0; i < 100; ++i)
        f.Tr.tick();  // past 20: back to the first button
    EXPECT_EQ(f.Labill.foreColour(), www);
    EXPECT_LT(s.world->AttractPhase, 1);
}

// One world, with each press building on the last. Button 0's first press leaves the previous
// status line, and the run ends with the altitude raised from 50 to 330 by the Earth-Moon press.
TEST(QuickSelections, PressingAgainSwapsThePair) {
    struct Step {
        int button;
        int selected;
        const char* tag;
        const char* status;
    };
    const Step steps[] = {
        {2, 21, "6", "Mars-Ceres selected"},
        {2, 6, "21", "Mars-Ceres selected"},
        {2, 21, "6", "Mars-Ceres selected"},
        {1, 4, "27", "Earth-Moon system selected"},
        {1, 27, "4", "Earth-Moon system selected"},
        {0, 15, "16", "Earth-Moon system selected"},  // the first press says nothing
        {0, 16, "15", "Urania or Lutetia (astroids)"},
    };
    ScenarioWorld s;
    form::Form& f = s.world->form;
    f.ScrStation.setValue(50);
    for (const Step& st : steps) {
        // PicMoon is drawn on before each click. Afterwards the checked pixel must read as
        // background, which shows the click cleared the picture.
        f.PicMoon.canvas.plot(30, 30, {255, 255, 255});
        f.CmdMars[static_cast<std::size_t>(st.button)].click();
        EXPECT_EQ(f.Hcelest.value(), st.selected);
        EXPECT_EQ(f.TxTag.text(), st.tag);
        EXPECT_EQ(f.Labill.caption(), st.status);
        EXPECT_EQ(f.PicMoon.canvas.pixelAt(2, 2), f.PicMoon.canvas.backColour());
    }
    EXPECT_EQ(f.ScrStation.value(), 330);
}

// Both sets on one world: "Force" writes its values and then "set" restores the defaults. Text1 is
// outside the set and keeps 77. The reset also returns the time step to 0.1.
TEST(ValueSets, ForceAndResetWriteTheirValues) {
    ScenarioWorld s;
    form::Form& f = s.world->form;
    f.LabForce.click();
    EXPECT_EQ(f.Labill.caption(), "May the force be WITHIN you...?");
    EXPECT_EQ(f.LabForce.foreColour(), (common::Rgb{255, 240, 0}));
    EXPECT_EQ(f.TXTsword.text(), "2343");
    EXPECT_EQ(f.txNewMass.text(), "5000000");
    EXPECT_TRUE(f.CHtee.checked());
    EXPECT_TRUE(f.ChSlow.checked());
    f.ScrStation.setValue(999);
    f.Text1.setText("77");
    f.cmdReset.click();
    EXPECT_EQ(f.TXTsword.text(), "1800");
    EXPECT_FALSE(f.CHtee.checked());
    EXPECT_EQ(f.ScrStation.value(), 200);
    EXPECT_EQ(f.ScrVert.value(), 500);
    EXPECT_EQ(f.Text1.text(), "77");  // not part of the set
    EXPECT_TRUE(f.OpExIm[1].selected());
    EXPECT_TRUE(f.OptUp[0].selected());
    EXPECT_EQ(s.world->run.TimeStep, 0.1);
}

}  // namespace
