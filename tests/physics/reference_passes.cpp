// The gravity and collision passes written the way the rules read.
#include "tests/physics/reference_passes.h"

#include <algorithm>
#include <cmath>

#include "common/numbers.h"
#include "physics/collision_pass.h"
#include "physics/radius_model.h"

namespace physics::reference {

// Rows run from the top down, each summing the pull of every attractor row up to attractorTop. Row
// 2 is never pulled but is still drawn, and row 0 is drawn but its velocity is never changed. Each
// pair recomputes both radii as Squash / 3333 and writes them into CollisionRadius, where the
// collision pass reads them. A row that takes part in no pair keeps the radius it had before.
void gravityPass(BodyTable& t, RunState& s, const DrawFn& draw) {
    // Clamped so the loops stay inside the table; TopIndex itself still limits j on the next
    // lines.
    const int top = std::min<int>(s.TopIndex, kMaxRow);
    const int attractorTop = std::min<int>(s.AttractorTop, kMaxRow);
    for (int i = top; i >= 0; --i) {
        double ax = 0;
        double ay = 0;
        double az = 0;
        for (int j = 0; j <= attractorTop; ++j) {
            if (j == i || i == 2) continue;
            if (t.Dead[i] == 1 || t.Dead[j] == 1 || j > s.TopIndex) continue;
            const double dx = t.PosX[j] - t.PosX[i];
            const double dy = t.PosY[j] - t.PosY[i];
            const double dz = t.PosZ[j] - t.PosZ[i];
            const double r = std::sqrt(dx * dx + dy * dy + dz * dz);
            t.CollisionRadius[j] = Squash(t.Mass[j], t.BodyName[j], j, t) / 3333;
            t.CollisionRadius[i] = Squash(t.Mass[i], t.BodyName[i], i, t) / 3333;
            const double contact = (t.CollisionRadius[i] + t.CollisionRadius[j]) * s.ContactScale;
            // The pull applies only beyond 100 x contact. With radii 0.01 and 0.004 and
            // ContactScale 1, contact is 0.014, so only r > 1.4 pulls. The r != 0 test keeps the
            // division by r away from zero.
            if (r != 0 && r > 100 * contact) {
                // Recomputed for every pulling pair; with strength 10 and step 1 it is 10.
                s.StepImpulse = common::toInt32(s.GravStrength * s.TimeStep);
                // r^2 is the exact square r * r; pow only for other exponents.
                const double power = s.GravExponent == 2.0 ? r * r : std::pow(r, s.GravExponent);
                const double a = (s.StepImpulse * t.Mass[j]) / power;
                ax += (dx / r) * a;
                ay += (dy / r) * a;
                az += (dz / r) * a;
            }
        }
        // Dead rows are neither drawn nor moved, and each live row is drawn before its own
        // velocity changes.
        if (t.Dead[i] == 0) {
            if (draw) {
                draw(common::clampInt16(std::floor(t.PosX[i])),
                     common::clampInt16(std::floor(t.PosY[i])),
                     common::clampInt16(std::floor(t.PosZ[i])), i);
            }
            if (i > 0) {
                t.VelX[i] += ax;
                t.VelY[i] += ay;
                t.VelZ[i] += az;
            }
        }
    }
}

// Attractors go from the highest row down, each against every row from the top down. A pair merges
// when r is nonzero and below 100 x contact, and mergePair's changes to Dead reach the later pairs
// of the same pass.
bool collisionPass(BodyTable& t, RunState& s, common::Random& rng, int debrisCount,
                   const DrawFn& debris, const MergeFn& onMerge) {
    s.LabelPass = 6;
    const int top = std::min<int>(s.TopIndex, kMaxRow);
    const int attractorTop = std::min<int>(s.AttractorTop, kMaxRow);
    bool merged = false;
    for (int a = attractorTop; a >= 0; --a) {
        for (int b = top; b >= 0; --b) {
            if (!(t.Dead[a] != 1 && t.Dead[b] != 1 && a != b)) continue;
            const double dx = t.PosX[a] - t.PosX[b];
            const double dy = t.PosY[a] - t.PosY[b];
            const double dz = t.PosZ[a] - t.PosZ[b];
            const double r = std::sqrt(dx * dx + dy * dy + dz * dz);
            double contact = (t.CollisionRadius[a] + t.CollisionRadius[b]) * s.ContactScale;
            // With both radii 0 and ContactScale 1, bodies merge anywhere within 100.
            if (contact == 0 && r != 0) contact = s.ContactScale;
            if (!(r != 0 && 100 * contact > r)) continue;
            mergePair(t, s, rng, a, b, debrisCount, debris, onMerge);
            merged = true;
        }
    }
    return merged;
}

}  // namespace physics::reference
