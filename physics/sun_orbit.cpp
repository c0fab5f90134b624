// Two-body elements from the position and velocity relative to the Sun.
#include "physics/sun_orbit.h"

#include <cmath>

namespace physics {

namespace {

constexpr int kSun = 2;
constexpr double kPi = 3.14159265358979323846;

Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double dot(const Vec3& a, const Vec3& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// True only when the Sun is among the attractors and the step is not zero.
bool sunPulls(const RunState& s, const Attractors& a) {
    for (int k = 0; k < a.count; ++k)
        if (a.rows[k] == kSun) return s.TimeStep != 0;
    return false;
}

}  // namespace

std::optional<SunRelative> relativeToSun(const BodyTable& t, const RunState& s, const Attractors& a,
                                         int i) {
    if (i == kSun || i < 0 || i > kMaxRow || t.Dead[i] == 1 || t.Dead[kSun] == 1)
        return std::nullopt;
    const Vec3 r{t.PosX[i] - t.PosX[kSun], t.PosY[i] - t.PosY[kSun], t.PosZ[i] - t.PosZ[kSun]};
    const Vec3 vi = velocityNow(t, s, a, i);
    // The body's velocity relative to the Sun's stored velocity.
    const Vec3 v{vi[0] - t.VelX[kSun], vi[1] - t.VelY[kSun], vi[2] - t.VelZ[kSun]};
    SunRelative out;
    out.distance = std::sqrt(dot(r, r));
    const double v2 = dot(v, v);
    out.speed = std::sqrt(v2);

    const std::optional<double> g = gravityConstant(s);
    // From here on, any failed condition returns distance and speed without an orbit.
    if (s.GravExponent != 2.0 || !g || !sunPulls(s, a) || out.distance == 0) return out;
    const double mu = *g * t.Mass[kSun];
    // Energy per unit mass; a negative value means the body is bound.
    const double energy = v2 / 2 - mu / out.distance;
    const Vec3 h = cross(r, v);
    const double hLength = std::sqrt(dot(h, h));
    // The negated test also turns away NaN; zero angular momentum means motion along the line to
    // the Sun.
    if (!(mu > 0) || !(energy < 0) || hLength == 0) return out;

    SunOrbit o;
    // For example, mu 100 and energy -1 give a semi-major axis of 50.
    o.semiMajorAxis = -mu / (2 * energy);
    const Vec3 vh = cross(v, h);
    const Vec3 e{vh[0] / mu - r[0] / out.distance, vh[1] / mu - r[1] / out.distance,
                 vh[2] / mu - r[2] / out.distance};
    o.eccentricity = std::sqrt(dot(e, e));
    // -h[2] because screen Y grows downward; the clamp keeps rounding from taking acos outside
    // -1..1.
    o.inclinationDeg = std::acos(std::fmax(-1.0, std::fmin(1.0, -h[2] / hLength))) * (180 / kPi);
    const double periodTimeUnits =
        2 * kPi * std::sqrt(o.semiMajorAxis * o.semiMajorAxis * o.semiMajorAxis / mu);
    // For example, 100 time units at TimeStep 50 (0.5 units per iteration) give 200 iterations;
    // fabs keeps the count positive for a negative step.
    o.periodIterations = periodTimeUnits / std::fabs(s.TimeStep / 100);
    out.orbit = o;
    return out;
}

}  // namespace physics
