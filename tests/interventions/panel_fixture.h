// A World with the census and the selection panel connected as the program
// connects them, and a small table of bodies to select from.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/clock.h"
#include "controls/desktop.h"
#include "form/world.h"
#include "interventions/census.h"
#include "interventions/help.h"
#include "interventions/selection.h"

namespace interventions {

class PanelTest : public ::testing::Test {
  protected:
    PanelTest() {
        auto& f = w.form;
        f.Command6.onClick = [this] {
            ++censusRuns;
            census(w);
        };
        f.Hcelest.onChange = selectionHandler(w);
        f.Command13.onClick = [this] { selectPrevious(w); };
        f.Command66.onClick = [this] { selectLargest(w); };
        f.Command9.onClick = [this] { selectSmallest(w); };
        f.Command7.onClick = [this] { selectRandom(w); };
        f.LabWorld.onClick = [this] { selectFirstPlanet(w); };
        f.LaMass.onClick = [this] { toggleMassReference(w); };
        f.LaMass.setCaption("Sol");

        // A fresh scenario: every row dead, the Sun live at row 2.
        for (auto& dead : w.table.Dead)
            dead = 1;
        setTop(10);
        live(2, 1.0, "Sol");
        w.table.ColR[2] = 255;
        w.table.ColG[2] = 223;
        w.table.ColB[2] = 128;
    }

    void setTop(int top) {
        w.run.TopIndex = static_cast<std::int16_t>(top);
        w.form.Hcelest.setMax(top);
    }

    void live(int row, double mass, std::string name = "") {
        w.table.Dead[row] = 0;
        w.table.Mass[row] = mass;
        w.table.BodyName[row] = name.empty() ? "Body" + std::to_string(row) : name;
    }

    /// Selects a row from code the way other parts of the program do.
    void select(int row) { w.form.Hcelest.setValue(row); }

    controls::FakeClock clock;
    controls::FakeDesktop desktop;
    form::World w{"/tmp/tavlen-panel", clock, desktop};
    int censusRuns = 0;
};

}  // namespace interventions
