// Small helpers that fill body tables by hand for the physics tests.
#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "physics/body_table.h"
#include "physics/run_state.h"

namespace physics::testing {

/// A table with every row inactive.
inline std::unique_ptr<BodyTable> deadTable() {
    auto t = std::make_unique<BodyTable>();
    t->Dead.fill(1);
    return t;
}

/// Makes row i a live body at (x, y, z) with the given mass and name.
inline void place(BodyTable& t, int i, double x, double y, double z, double mass,
                  std::string name = "Rock") {
    t.Dead[i] = 0;
    t.PosX[i] = x;
    t.PosY[i] = y;
    t.PosZ[i] = z;
    t.Mass[i] = mass;
    t.BodyName[i] = std::move(name);
}

/// The run state of a running scenario: step 1, strength 10, exponent 2.
inline RunState runningState(int topIndex, int attractorTop) {
    RunState s;
    s.TopIndex = static_cast<std::int16_t>(topIndex);
    s.AttractorTop = static_cast<std::int16_t>(attractorTop);
    s.TimeStep = 1.0;
    s.GravStrength = 10;
    s.GravExponent = 2.0;
    s.ContactScale = 1.0;
    return s;
}

}  // namespace physics::testing
