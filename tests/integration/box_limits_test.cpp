// Every box with limits, as the user meets them: its exact ends typed stay as
// typed, and one step beyond an end is brought back to it. The launch pad's
// boxes say so on the status line; the other panels replace silently.
#include <gtest/gtest.h>

#include <string>

#include "tests/wired_world.h"

namespace {

struct Typed {
    controls::TextBox form::Form::*box;
    const char* text;
    const char* shown;
    bool told;  ///< the status line says the number was kept within the range
};

using F = form::Form;

const Typed kTyped[] = {
    // The launch pad.
    {&F::Text12, "1", "1", false},
    {&F::Text12, "0", "1", false},  // below 1 is 1 before the range is looked at
    {&F::Text12, "30000", "30000", false},
    {&F::Text12, "30001", "30000", true},
    {&F::TXpower, "1", "1", false},
    {&F::TXpower, "0", "1", false},
    {&F::TXpower, "3000", "3000", false},
    {&F::TXpower, "3001", "3000", true},
    {&F::Text10, "-500", "-500", false},
    {&F::Text10, "-501", "-500", true},
    {&F::Text10, "500", "500", false},
    {&F::Text10, "501", "500", true},
    // The start panel.
    {&F::Text1, "10", "10", false},
    {&F::Text1, "9", "10", false},
    {&F::Text1, "6000", "6000", false},
    {&F::Text1, "6001", "6000", false},
    {&F::Txxx, "1", "1", false},
    {&F::Txxx, "0", "1", false},
    {&F::Txxx, "20", "20", false},
    {&F::Txxx, "21", "20", false},
    {&F::Txspread, "2", "2", false},
    {&F::Txspread, "1", "2", false},
    {&F::Txspread, "9", "9", false},
    {&F::Txspread, "10", "9", false},
    {&F::TXdead, "0", "0", false},
    {&F::TXdead, "-1", "0", false},
    {&F::TXdead, "100", "100", false},
    {&F::TXdead, "101", "100", false},
    {&F::TXplanets, "3333", "3333", false},  // its least is the rows the other two ask for
    {&F::TXplanets, "3334", "3333", false},
    {&F::TXnewton, "2", "2", false},
    {&F::TXnewton, "1", "2", false},
    // The focus view's boxes, the auto clear and the tag.
    {&F::TXmoonzoom, "1", "1", false},
    {&F::TXmoonzoom, "0", "1", false},
    {&F::TXmoonzoom, "30000", "30000", false},
    {&F::TXmoonzoom, "30001", "30000", false},
    {&F::Text13, "1", "1", false},
    {&F::Text13, "0", "960", false},
    {&F::Text13, "10000", "10000", false},
    {&F::Text13, "10001", "10000", false},
    {&F::TxMscale, "0.1", "0.1", false},
    {&F::TxMscale, "0.09", "0.1", false},
    {&F::TxMscale, "20", "20", false},
    {&F::TxMscale, "20.01", "20", false},
    {&F::txZZ, "1", "1", false},
    {&F::txZZ, "0", "1", false},
    {&F::txZZ, "10000", "10000", false},
    {&F::txZZ, "10001", "10000", false},
    {&F::TXref, "30", "30", false},
    {&F::TXref, "31", "30", false},
    {&F::TxTag, "0", "0", false},
    {&F::TxTag, "-1", "0", false},
    {&F::TxTag, "3333", "3333", false},
    {&F::TxTag, "3334", "3333", false},
    // The nova and the planet strip.
    {&F::TXmo, "1", "1", false},
    {&F::TXmo, "0", "1", false},
    {&F::Text14, "15", "15", false},
    {&F::Text14, "14", "15", false},
    {&F::Text14, "15000", "15000", false},
    {&F::Text14, "15001", "15000", false},
};

TEST(BoxLimits, ExactEndsStayAndOneStepBeyondComesBack) {
    testsupport::WiredWorld wired("tavlen-box-limits");
    form::Form& f = wired.world->form;
    for (const Typed& c : kTyped) {
        controls::TextBox& box = f.*c.box;
        const std::string what = box.name() + " " + c.text;
        f.Labill.setCaption("");
        box.type(c.text);
        box.leave();
        EXPECT_EQ(box.text(), c.shown) << what;
        EXPECT_EQ(f.Labill.caption().find("kept within") != std::string::npos, c.told)
            << what << ": " << f.Labill.caption();
    }
}

}  // namespace
