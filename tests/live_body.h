// Bringing one row of a test's body table to life: a natural body in colour
// (100, 150, 200) at a given place, counted in `TopIndex`.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "form/world.h"

namespace testsupport {

inline void makeLiveBody(form::World& world, int i, std::string name, double mass, double x,
                         double y, double z) {
    auto& t = world.table;
    t.BodyName[i] = std::move(name);
    t.Mass[i] = mass;
    t.PosX[i] = x;
    t.PosY[i] = y;
    t.PosZ[i] = z;
    t.Dead[i] = 0;
    t.BodyKind[i] = 3;
    t.ColR[i] = 100;
    t.ColG[i] = 150;
    t.ColB[i] = 200;
    if (i > world.run.TopIndex) world.run.TopIndex = static_cast<std::int16_t>(i);
}

}  // namespace testsupport
