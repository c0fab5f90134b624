// Both value sets are written in one fixed order; a control's handler runs the
// moment the control is set, so later values see the effects of earlier ones.
#include "scenario/parameter_reset.h"

#include "common/numbers.h"

namespace scenario {

namespace {

/// The values in which the two sets differ.
struct ValueSet {
    const char* fi2;
    const char* trig4;
    const char* trig3;
    const char* angL2;
    const char* trigger;
    bool firing;  ///< CHtee, ChF2, ChesC, ChSlow
    const char* fieX;
    const char* newMass;
    const char* power;
    const char* altitude;  ///< Text12
    // Only kDefaults moves ScrStation (to 200); kForce leaves it where it was.
    bool setsStation;
    const char* sword;
};

// The values follow the field order of ValueSet: fi2, trig4, trig3, angL2, trigger, firing, fieX,
// newMass, power, altitude, setsStation, sword.
constexpr ValueSet kDefaults{"60", "9000",   "7777", "4444", "800", false,
                             "60", "500000", "10",   "200",  true,  "1800"};
constexpr ValueSet kForce{"77",  "10000",   "9390", "4320", "1700", true,
                          "115", "5000000", "1000", "100",  false,  "2343"};

void apply(form::World& world, const ValueSet& v) {
    form::Form& f = world.form;
    f.txFI2.setText(v.fi2);
    f.TxRate3.setText("1");
    f.TXTrig4.setText(v.trig4);
    f.TXtrig3.setText(v.trig3);
    f.TXangL2.setText(v.angL2);
    f.TXnurate.setText("200");
    f.TXtrigger.setText(v.trigger);
    f.CHtee.setChecked(v.firing);
    f.ChF2.setChecked(v.firing);
    f.ChesC.setChecked(v.firing);
    f.ChSlow.setChecked(v.firing);
    // The first of each option group's buttons is selected, except OpExIm, where the second one
    // is.
    f.Oplank[0].select();
    f.TXcodo.setText("10");
    f.TXfieX.setText(v.fieX);
    f.txNewMass.setText(v.newMass);
    f.TXpower.setText(v.power);
    f.TXangle.setText("1600");
    f.Text10.setText("0");
    // The bar is set from Text10's text after that box has been set, giving 0 + 500 = 500. This
    // matches the offset of 500 that a load adds to field 15.
    f.ScrVert.setValue(common::toInt32(common::val(f.Text10.text()) + 500));
    f.Text12.setText(v.altitude);
    if (v.setsStation) f.ScrStation.setValue(200);
    f.TXref.setText("7");
    f.TXTsword.setText(v.sword);
    f.Txspread.setText("8");
    f.TXdead.setText("15");
    f.TXplanets.setText("42");
    f.TxTenner.setText("27");
    f.Hspac.setValue(1);
    f.ScaleScroll.setValue(1);
    f.Hippo.setValue(5);
    f.TXmo.setText("200");
    f.TXbanana.setText("7");
    f.TXgap.setText("200");
    f.Text14.setText("2000");
    f.Text13.setText("60");
    f.OpExIm[1].select();
    f.OptUp[0].select();
    // These six boxes end up checked in both sets.
    for (form::CheckBox* c : {&f.ChNom, &f.ChGlob, &f.CHacs, &f.CHaX, &f.ChWorld, &f.CHdensity})
        c->setChecked(true);
}

}  // namespace

void resetParameters(form::World& world) {
    apply(world, kDefaults);
}

void forceParameters(form::World& world) {
    // The colour and caption are set before apply, so the control handlers that apply triggers run
    // after them.
    world.form.LabForce.setForeColour({255, 240, 0});
    world.form.Labill.setCaption("May the force be WITHIN you...?");
    apply(world, kForce);
}

}  // namespace scenario
