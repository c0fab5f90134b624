// The buttons that write a whole set of values, in the wired program: "set"
// and "Force" write every control of their table (from a window in which each
// of them holds something else, so that a value left out shows), and the
// three quick selections write the selection, the tag, the launch altitude
// and the status line.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/wired_world.h"

namespace {

// One row of the preset table. `now` reads the control's current state as text, so text boxes,
// ticks, option buttons and scroll values can all be compared against plain string columns.
// `control` only labels failures. `set` and `force` are what each button must leave in the
// control.
struct Written {
    std::string control;
    std::function<std::string(const form::Form&)> now;
    std::string set;    ///< what "set" writes
    std::string force;  ///< what "Force" writes
};

// Turns a checked or selected flag into "1" or "0", so flag controls match the same string columns
// as text boxes.
std::string on(bool b) {
    return b ? "1" : "0";
}

/// Every control of the two value sets, and what each writes into it.
std::vector<Written> presetTable() {
    using F = const form::Form&;
    // Where the two columns agree, both buttons write the same value. For every row, `UnsetWindow`
    // must put something else in the control first, and the test asserts this before clicking. The
    // only exception is ScrStation under "Force".
    std::vector<Written> t = {
        {"txFI2", [](F f) { return f.txFI2.text(); }, "60", "77"},
        {"TxRate3", [](F f) { return f.TxRate3.text(); }, "1", "1"},
        {"TXTrig4", [](F f) { return f.TXTrig4.text(); }, "9000", "10000"},
        {"TXtrig3", [](F f) { return f.TXtrig3.text(); }, "7777", "9390"},
        {"TXangL2", [](F f) { return f.TXangL2.text(); }, "4444", "4320"},
        {"TXnurate", [](F f) { return f.TXnurate.text(); }, "200", "200"},
        {"TXtrigger", [](F f) { return f.TXtrigger.text(); }, "800", "1700"},
        {"CHtee", [](F f) { return on(f.CHtee.checked()); }, "0", "1"},
        {"ChF2", [](F f) { return on(f.ChF2.checked()); }, "0", "1"},
        {"ChesC", [](F f) { return on(f.ChesC.checked()); }, "0", "1"},
        {"ChSlow", [](F f) { return on(f.ChSlow.checked()); }, "0", "1"},
        {"Oplank(0)", [](F f) { return on(f.Oplank[0].selected()); }, "1", "1"},
        {"TXcodo", [](F f) { return f.TXcodo.text(); }, "10", "10"},
        {"TXfieX", [](F f) { return f.TXfieX.text(); }, "60", "115"},
        {"txNewMass", [](F f) { return f.txNewMass.text(); }, "500000", "5000000"},
        {"TXpower", [](F f) { return f.TXpower.text(); }, "10", "1000"},
        {"TXangle", [](F f) { return f.TXangle.text(); }, "1600", "1600"},
        {"Text10", [](F f) { return f.Text10.text(); }, "0", "0"},
        {"ScrVert", [](F f) { return std::to_string(f.ScrVert.value()); }, "500", "500"},
        {"Text12", [](F f) { return f.Text12.text(); }, "200", "100"},
        // "Force" leaves the launch altitude as it was (330 below).
        {"ScrStation", [](F f) { return std::to_string(f.ScrStation.value()); }, "200", "330"},
        {"TXref", [](F f) { return f.TXref.text(); }, "7", "7"},
        {"TXTsword", [](F f) { return f.TXTsword.text(); }, "1800", "2343"},
        {"Txspread", [](F f) { return f.Txspread.text(); }, "8", "8"},
        {"TXdead", [](F f) { return f.TXdead.text(); }, "15", "15"},
        {"TXplanets", [](F f) { return f.TXplanets.text(); }, "42", "42"},
        {"TxTenner", [](F f) { return f.TxTenner.text(); }, "27", "27"},
        {"Hspac", [](F f) { return std::to_string(f.Hspac.value()); }, "1", "1"},
        {"ScaleScroll", [](F f) { return std::to_string(f.ScaleScroll.value()); }, "1", "1"},
        {"Hippo", [](F f) { return std::to_string(f.Hippo.value()); }, "5", "5"},
        {"TXmo", [](F f) { return f.TXmo.text(); }, "200", "200"},
        {"TXbanana", [](F f) { return f.TXbanana.text(); }, "7", "7"},
        {"TXgap", [](F f) { return f.TXgap.text(); }, "200", "200"},
        {"Text14", [](F f) { return f.Text14.text(); }, "2000", "2000"},
        {"Text13", [](F f) { return f.Text13.text(); }, "60", "60"},
        {"OpExIm(1)", [](F f) { return on(f.OpExIm[1].selected()); }, "1", "1"},
        {"OptUp(0)", [](F f) { return on(f.OptUp[0].selected()); }, "1", "1"},
    };
    // Six boxes that both sets tick. They are listed once as captureless lambdas converted to
    // function pointers, then added to the table by the loop below.
    const std::pair<const char*, bool (*)(F)> ticked[] = {
        {"ChNom", [](F f) { return f.ChNom.checked(); }},
        {"ChGlob", [](F f) { return f.ChGlob.checked(); }},
        {"CHacs", [](F f) { return f.CHacs.checked(); }},
        {"CHaX", [](F f) { return f.CHaX.checked(); }},
        {"ChWorld", [](F f) { return f.ChWorld.checked(); }},
        {"CHdensity", [](F f) { return f.CHdensity.checked(); }},
    };
    // Each new row captures its own copy of the pointer, so it stays valid after the loop ends.
    // Every one of these rows expects "1" from both buttons.
    for (const auto& [name, checked] : ticked)
        t.push_back({name, [checked](F f) { return on(checked(f)); }, "1", "1"});
    return t;
}

/// A window in which every control of the table holds another value than
/// the set of `force` writes (but for the altitude "Force" leaves alone).
struct UnsetWindow : testsupport::WiredWorld {
    // Text boxes get "3", which neither column uses for any of them. Scroll bars and option groups
    // get values neither set chooses. Text1, Txxx and Labill sit outside the table and hold
    // markers that the test checks afterwards.
    explicit UnsetWindow(bool force) : WiredWorld("tavlen-presets") {
        form::Form& f = world->form;
        for (form::TextBox* box :
             {&f.txFI2,    &f.TxRate3,   &f.TXTrig4, &f.TXtrig3,   &f.TXangL2,
              &f.TXnurate, &f.TXtrigger, &f.TXcodo,  &f.TXfieX,    &f.txNewMass,
              &f.TXpower,  &f.TXangle,   &f.Text10,  &f.Text12,    &f.TXref,
              &f.TXTsword, &f.Txspread,  &f.TXdead,  &f.TXplanets, &f.TxTenner,
              &f.TXmo,     &f.TXbanana,  &f.TXgap,   &f.Text14,    &f.Text13})
            box->setText("3");
        // The sets disagree on these four: "set" clears them and "Force" ticks them. So they start
        // ticked for "set" and clear for "Force", and either way the click must change them.
        for (form::CheckBox* c : {&f.CHtee, &f.ChF2, &f.ChesC, &f.ChSlow})
            c->setChecked(!force);
        // Both sets tick these six, so they start clear.
        for (form::CheckBox* c : {&f.ChNom, &f.ChGlob, &f.CHacs, &f.CHaX, &f.ChWorld, &f.CHdensity})
            c->setChecked(false);
        // Picks other members of the three option groups, so the members the sets choose (Oplank
        // 0, OpExIm 1, OptUp 0) read unselected before the click.
        f.Oplank[3].select();
        f.OpExIm[2].select();
        f.OptUp[5].select();
        f.ScrVert.setValue(150);
        // 330 is already what "Force" leaves in place. That is why the test skips this row's
        // precondition under "Force".
        f.ScrStation.setValue(330);
        f.Hspac.setValue(700);
        f.ScaleScroll.setValue(40);
        f.Hippo.setValue(700);
        // Text1, Txxx and Labill are not written by "set", so these marker values must survive its
        // click.
        f.Text1.setText("77");
        f.Txxx.setText("12");
        f.Labill.setCaption("before");
    }
};

// Each button gets its own fresh window. SCOPED_TRACE names the button in any failure message.
TEST(Presets, SetAndForceWriteEveryValueOfTheirTable) {
    for (const bool force : {false, true}) {
        SCOPED_TRACE(force ? "Force" : "set");
        UnsetWindow w(force);
        form::Form& f = w.world->form;
        const std::vector<Written> table = presetTable();
        for (const Written& row : table) {
            // Under "Force" the window already holds the expected 330, so the not-equal check
            // would fail for a reason that has nothing to do with the button.
            if (force && row.control == "ScrStation") continue;
            // ASSERT_NE proves each expected value is absent beforehand. Without it, the EXPECT_EQ
            // after the click could pass on a control the button never wrote.
            ASSERT_NE(row.now(f), force ? row.force : row.set) << row.control;
        }
        // These two counts are recomputed when a start-panel box is left. The buttons write texts
        // without leaving any box, so both counts must come out unchanged.
        const int reserve = w.world->run.ReserveCount;
        const int attractors = w.world->run.AttractorTop;

        if (force)
            f.LabForce.click();
        else
            f.cmdReset.click();
        for (const Written& row : table)
            EXPECT_EQ(row.now(f), force ? row.force : row.set) << row.control;
        // The scroll bar's handlers ran as it was set.
        EXPECT_EQ(f.TXspac.text(), "1") << "Hspac at 1 is a step of 0.1";
        // Boxes the sets do not name keep their texts, and no box was left:
        // the values taken on leaving a box stay as they were.
        EXPECT_EQ(f.Text1.text(), "77");
        EXPECT_EQ(f.Txxx.text(), "12");
        EXPECT_EQ(w.world->run.ReserveCount, reserve);
        EXPECT_EQ(w.world->run.AttractorTop, attractors);
        // Only "Force" rewrites the status line and recolours its own label. "set" must leave the
        // marker caption as it was.
        if (force) {
            EXPECT_EQ(f.Labill.caption(), "May the force be WITHIN you...?");
            EXPECT_EQ(f.LabForce.foreColour(), (common::Rgb{255, 240, 0}));
        } else {
            EXPECT_EQ(f.Labill.caption(), "before");
        }
    }
}

// Each case starts a fresh world, sets the selection and launch altitude, and clicks one quick
// button. Button 2 selects 21 and tags 6, and raises ScrStation to at least 180 (181 stays).
// Button 1 selects 4, tags 27 and raises ScrStation to at least 330. Button 0 selects 15 and tags
// 16 without touching the altitude. When the pair's first member is already selected, the press
// swaps instead: it selects the second member, tags the first and leaves the altitude alone.
// Button 0 writes its status only on that swapping press.
TEST(Presets, QuickSelectionsSelectTagRaiseTheAltitudeAndSaySo) {
    const struct {
        int button;
        int selected;  ///< Hcelest before the click
        int station;   ///< ScrStation before the click
        int nowSelected;
        std::string tag;
        int nowStation;
        std::string status;
    } cases[] = {
        {2, 2, 100, 21, "6", 180, "Mars-Ceres selected"},
        {2, 2, 179, 21, "6", 180, "Mars-Ceres selected"},
        {2, 2, 180, 21, "6", 180, "Mars-Ceres selected"},
        {2, 2, 181, 21, "6", 181, "Mars-Ceres selected"},
        {2, 20, 100, 21, "6", 180, "Mars-Ceres selected"},
        {2, 22, 100, 21, "6", 180, "Mars-Ceres selected"},
        {2, 21, 100, 6, "21", 100, "Mars-Ceres selected"},  // the second press swaps
        {1, 2, 100, 4, "27", 330, "Earth-Moon system selected"},
        {1, 2, 329, 4, "27", 330, "Earth-Moon system selected"},
        {1, 2, 331, 4, "27", 331, "Earth-Moon system selected"},
        {1, 3, 100, 4, "27", 330, "Earth-Moon system selected"},
        {1, 5, 100, 4, "27", 330, "Earth-Moon system selected"},
        {1, 4, 100, 27, "4", 100, "Earth-Moon system selected"},
        {0, 2, 100, 15, "16", 100, "before"},  // the first press says nothing
        {0, 14, 100, 15, "16", 100, "before"},
        {0, 16, 100, 15, "16", 100, "before"},
        {0, 15, 100, 16, "15", 100, "Urania or Lutetia (astroids)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("CmdMars(" + std::to_string(c.button) + ") from " +
                     std::to_string(c.selected));
        testsupport::WiredWorld w("tavlen-quick");
        form::Form& f = w.world->form;
        f.Hcelest.setValue(c.selected);
        f.ScrStation.setValue(c.station);
        // Tag "9" matches no case's expected tag, so the tag the click writes is always visible.
        f.TxTag.setText("9");
        f.Labill.setCaption("before");
        // Clear counts are taken before the click. The EXPECT_GT checks below then show the click
        // redrew both pictures.
        const int sideClears = f.PicSide.canvas.clearCount();
        const int moonClears = f.PicMoon.canvas.clearCount();
        f.CmdMars[static_cast<std::size_t>(c.button)].click();
        EXPECT_EQ(f.Hcelest.value(), c.nowSelected);
        // run.Focus following the new value shows that Hcelest's change handler ran, rather than
        // the value merely being stored.
        EXPECT_EQ(w.world->run.Focus, c.nowSelected) << "the selection's handler ran";
        EXPECT_EQ(f.TxTag.text(), c.tag);
        EXPECT_EQ(f.ScrStation.value(), c.nowStation);
        EXPECT_EQ(f.Labill.caption(), c.status);
        EXPECT_GT(f.PicSide.canvas.clearCount(), sideClears);
        EXPECT_GT(f.PicMoon.canvas.clearCount(), moonClears);
    }
}

// All presses happen on one world. The first press selects 21, so the loaded window's selection is
// not 21. Each press after that swaps the pair.
TEST(Presets, PressingMarsAndCeresAgainAndAgainSwapsTheTwo) {
    testsupport::WiredWorld w("tavlen-quick-swap");
    form::Form& f = w.world->form;
    // Each entry is {selection, tag} after the corresponding press.
    const int expected[][2] = {{21, 6}, {6, 21}, {21, 6}};
    for (const auto& [selected, tag] : expected) {
        f.CmdMars[2].click();
        EXPECT_EQ(f.Hcelest.value(), selected);
        EXPECT_EQ(f.TxTag.text(), std::to_string(tag));
    }
}

}  // namespace
