// Kinetic energy with the velocities at the present positions, and the pair
// potentials of the force law with its contact cut-off.
#include "physics/attractor_energy.h"

#include <cmath>

namespace physics {

namespace {

// Row of the Sun in the body table.
constexpr int kSun = 2;

/// The potential of a pair with G m_i m_j = `gmm` at the separation r.
double pairPotential(double gmm, double r, double exponent) {
    // Exponent 1 gives a logarithmic potential. Any other exponent n gives -gmm / ((n - 1)
    // r^(n-1)), and n = 2 skips pow to give -gmm / r.
    if (exponent == 1.0) return gmm * std::log(r);
    const double power = exponent == 2.0 ? r : std::pow(r, exponent - 1);
    return -gmm / ((exponent - 1) * power);
}

}  // namespace

std::optional<Energy> attractorEnergy(const BodyTable& t, const RunState& s, const Attractors& a) {
    const std::optional<double> g = gravityConstant(s);
    // Without a gravity constant there is no energy to report.
    if (!g) return std::nullopt;
    bool sunPulls = false;
    for (int k = 0; k < a.count; ++k)
        sunPulls = sunPulls || a.rows[k] == kSun;
    // When the Sun is an attractor, kinetic energy is measured in the Sun's frame. Otherwise it is
    // measured at rest.
    const Vec3 frame = sunPulls ? Vec3{t.VelX[kSun], t.VelY[kSun], t.VelZ[kSun]} : Vec3{0, 0, 0};

    Energy e;
    for (int k = 0; k < a.count; ++k) {
        const int i = a.rows[k];
        // Row 0 adds no kinetic energy.
        if (i == 0) continue;
        const Vec3 v = velocityNow(t, s, a, i);
        const double vx = v[0] - frame[0];
        const double vy = v[1] - frame[1];
        const double vz = v[2] - frame[2];
        e.kinetic += 0.5 * t.Mass[i] * (vx * vx + vy * vy + vz * vz);
    }
    for (int k = 0; k < a.count; ++k) {
        const int i = a.rows[k];
        for (int m = k + 1; m < a.count; ++m) {
            const int j = a.rows[m];
            const double dx = t.PosX[j] - t.PosX[i];
            const double dy = t.PosY[j] - t.PosY[i];
            const double dz = t.PosZ[j] - t.PosZ[i];
            const double r = std::sqrt(dx * dx + dy * dy + dz * dz);
            // Pairs at or inside the contact distance rc take the potential at rc, which keeps it
            // finite. With r = 0 and rc = 0 the pair adds nothing.
            const double rc = 100 * ((a.radius[k] + a.radius[m]) * s.ContactScale);
            const double gmm = *g * t.Mass[i] * t.Mass[j];
            if (r != 0 && r > rc)
                e.potential += pairPotential(gmm, r, s.GravExponent);
            else if (rc > 0)
                e.potential += pairPotential(gmm, rc, s.GravExponent);
        }
    }
    e.total = e.kinetic + e.potential;
    return e;
}

}  // namespace physics
