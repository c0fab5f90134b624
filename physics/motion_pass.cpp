// The drift half of the step: every live body moves along its velocity, and a
// body that has left the region is removed, once per bound it crossed.
#include <algorithm>

#include "physics/passes.h"

namespace physics {

namespace {
constexpr double kBound = 24000.0;
}

void motionPass(BodyTable& t, const RunState& s, const EscapeFn& onEscape) {
    const int top = std::min<int>(s.TopIndex, kMaxRow);
    const double step = s.TimeStep / 100;
    for (int i = top; i >= 0; --i) {
        if (t.Dead[i] != 0) continue;
        if (i > 0) {
            t.PosX[i] += step * t.VelX[i];
            t.PosY[i] += step * t.VelY[i];
            t.PosZ[i] += step * t.VelZ[i];
        }
        // Each bound crossed is reported on its own, even for a body that the
        // previous test already removed.
        auto escapeIf = [&](bool crossed) {
            if (!crossed) return;
            t.Dead[i] = 1;
            if (onEscape) onEscape(i);
        };
        escapeIf(t.PosX[i] < -kBound);
        escapeIf(t.PosX[i] > kBound);
        escapeIf(t.PosY[i] < -kBound);
        escapeIf(t.PosY[i] > kBound);
        escapeIf(t.PosZ[i] < -kBound);
        escapeIf(t.PosZ[i] > kBound);
    }
}

}  // namespace physics
