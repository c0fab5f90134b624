// The pull at the present positions, pair by pair as the gravity pass takes it.
#include "physics/pull_now.h"

#include <algorithm>
#include <cmath>

#include "common/numbers.h"
#include "physics/radius_model.h"

namespace physics {

namespace {
// Row of the Sun, which pullNow gives no pull.
constexpr int kSun = 2;
constexpr double kRadiusDivisor = 3333;

// Squash gives two thirds of the radius; dividing by 3333 gives the radius that the attractor list
// and the contact test use.
double radiusOf(const BodyTable& t, int i) {
    return Squash(t.Mass[i], t.BodyName[i], i, t) / kRadiusDivisor;
}
}  // namespace

void collectAttractors(const BodyTable& t, const RunState& s, Attractors& out) {
    // Both bounds are kept inside the table, and the lower one wins, so a row above either is
    // never an attractor; rows go in ascending order.
    const int top = std::min<int>(clampRow(s.TopIndex), clampRow(s.AttractorTop));
    out.count = 0;
    for (int j = 0; j <= top; ++j) {
        if (t.Dead[j] == 1) continue;
        out.rows[out.count] = j;
        out.radius[out.count] = radiusOf(t, j);
        ++out.count;
    }
}

std::int32_t nextStepImpulse(const RunState& s) {
    return common::toInt32(s.GravStrength * s.TimeStep);
}

std::optional<double> gravityConstant(const RunState& s) {
    const double tau = s.TimeStep / 100;
    // A zero step would divide by zero, so there is no constant then.
    if (tau == 0) return std::nullopt;
    const double g = nextStepImpulse(s) / tau;
    if (!std::isfinite(g)) return std::nullopt;
    return g;
}

Vec3 pullNow(const BodyTable& t, const RunState& s, const Attractors& a, int i) {
    Vec3 sum{0, 0, 0};
    // Row 0, the Sun, rows outside the table and dead rows get the zero vector.
    if (i <= 0 || i == kSun || i > kMaxRow || t.Dead[i] == 1) return sum;
    const double num = nextStepImpulse(s);
    const double radi = radiusOf(t, i);
    // Exponent 2 takes r * r instead of pow.
    const bool square = s.GravExponent == 2.0;
    for (int k = 0; k < a.count; ++k) {
        const int j = a.rows[k];
        if (j == i) continue;
        const double dx = t.PosX[j] - t.PosX[i];
        const double dy = t.PosY[j] - t.PosY[i];
        const double dz = t.PosZ[j] - t.PosZ[i];
        const double r = std::sqrt(dx * dx + dy * dy + dz * dz);
        const double contact = (radi + a.radius[k]) * s.ContactScale;
        // The negated form also turns away a NaN distance. For example, radii 0.1 and 0.2 at scale
        // 1 give contact 0.3, so r must exceed 30; while ContactScale is 0, only r = 0 is skipped.
        if (!(r != 0 && r > 100 * contact)) continue;
        // Strength times mass over r to the exponent, spread over the axes by dx / r and the rest.
        const double pull = (num * t.Mass[j]) / (square ? r * r : std::pow(r, s.GravExponent));
        sum[0] += (dx / r) * pull;
        sum[1] += (dy / r) * pull;
        sum[2] += (dz / r) * pull;
    }
    return sum;
}

Vec3 velocityNow(const BodyTable& t, const RunState& s, const Attractors& a, int i) {
    const Vec3 pull = pullNow(t, s, a, i);
    // Half the pull is taken back: a stored velocity of 10 with a pull of 2 gives 9.
    return {t.VelX[i] - 0.5 * pull[0], t.VelY[i] - 0.5 * pull[1], t.VelZ[i] - 0.5 * pull[2]};
}

}  // namespace physics
