// Positions, speeds and masses of every row of a fresh scenario. The draws
// happen in exactly this order; a scenario can only be rebuilt from its seed
// because of it.
#include "scenario/body_generation.h"

#include <array>
#include <cmath>
#include <string_view>

#include "common/numbers.h"
#include "common/text_format.h"

namespace scenario {

namespace {

constexpr int kSun = 2;
constexpr int kCentre = 3;  // the body the ring and the satellites circle

// `x` and `z` are starting positions. `speedFactor` multiplies circularSpeed at that x.
struct NamedRow {
    std::string_view name;
    double mass;  ///< 0: the rogue rule decides
    double x;
    double z;
    double speedFactor;  ///< VelY = factor x u(x); 0: a rule of its own
};

/// Rows 3..27. Row 3's speed, Mars and the Moon have rules of their own.
constexpr std::array<NamedRow, 25> kNamed = {{
    {"Saturn", 0.000285824445, -3020, 0, 0},
    {"Earth", 3.00245839827e-06, 306, 1, -1},
    {"Jupiter", 0.000956535, 1500, -2, -1},
    {"Ceres", 4.715937657e-10, -851.357922, 0, 1},
    {"Vesta", 1.301659125e-10, -723, 0, 1.025},
    {"Pallas", 1.059829059829e-10, 1078.36676, 0, -1},
    {"Gygiea", 4.358974359e-11, 737.564608, 0, -1},
    {"Europa", 2.614379085e-11, 906.563, 0, -1.03},
    {"Psyche", 1.36752136752e-11, -756, 0, 1.1},
    {"Sylvia", 7.39064856711915e-12, 942.46658541, 0, -1.05},
    {"Amphitrite", 5.93262946204123e-12, -709.4529, 0, 1.03},
    {"Kalliope", 3.87129210658622e-12, -782.0677, 0, 1.04},
    {"Urania", 6.5359477124183e-13, -616.343, 0, 1.02},
    {"Lutetia", 8.54700854700855e-13, -728.552, 0, 1.04},
    {"Rogue Q", 0, 1111, 0, -1},
    {"Rogue R", 0, 1234, 0, -1},
    {"Rogue S", 0, 1300, 0, -1},
    {"Rogue T", 0, 1400, 0, -1},
    {"Mars", 3.21266968325792e-07, 0, 0, 0},
    {"Uranus", 4.3645048e-05, -6006, -7, 1.04},
    {"Mercury", 1.65965e-07, 116, 1.4, -1.07},
    {"Venus", 2.446958e-06, -216.08, -10, 1},
    {"Neptune", 5.1483157e-05, -8943.6, 21, 1},
    {"Pluto", 6.581e-09, 11800, -99, -1.09},
    {"Lunar", 3.6702e-08, 0, 0, 0},
}};

// Valid only for rows 3..27: row 3 maps to kNamed[0] and row 27 to kNamed[24].
const NamedRow& named(int row) {
    return kNamed[static_cast<std::size_t>(row - 3)];
}

// These are the rows of the four "Rogue" entries of kNamed, whose mass is 0 there.
bool isRogue(int row) {
    return row >= 17 && row <= 20;
}

/// A draw widened to double before any arithmetic.
double draw(form::World& world) {
    return static_cast<double>(world.rng.draw());
}

// For example, AttractorTop 100 and ReserveCount 20 give reserve rows 101..120.
bool isReserveRow(const physics::RunState& s, int i) {
    return s.AttractorTop < i && i <= s.AttractorTop + s.ReserveCount;
}

/// Fixed masses of rows 3..16 and 21..27 and the names of rows 2..27.
void writeFixedMassesAndNames(physics::BodyTable& t) {
    // Rogue rows keep the masses drawn in firstPass, and rows above 27 keep their default mass.
    t.BodyName[kSun] = "Sol";
    for (int row = 3; row <= 27; ++row) {
        t.BodyName[row] = std::string(named(row).name);
        if (!isRogue(row)) t.Mass[row] = named(row).mass;
    }
}

void placeRingRow(form::World& world, const BuildValues& b, int i) {
    physics::BodyTable& t = world.table;
    // Three draws per ring row, always in this order: angle, ring choice, then distance.
    const double a = 2 * draw(world) * b.pi;
    double l = 0.1;
    double h = 0.9;
    std::string name = "*";
    name += common::withLeadingBlank(i);
    // When floor(3 × draw) is 0 or 1 the row joins ring beta, otherwise ring alpha.
    if (common::intFloor(draw(world) * 3) < 2) {
        name += "~ring beta";
        l = 0.2;
        h = 0.65;
    } else {
        name += "~ring alpha";
    }
    t.BodyName[i] = std::move(name);
    // The distance g is h plus up to l: 0.9 + 0.1·draw for alpha and 0.65 + 0.2·draw for beta.
    const double g = draw(world) * l + h;
    // Scenario 7 spreads the ring on a circle of radius g/4 around row 3; any other scenario puts
    // every row on a line of x offsets from row 3.
    if (b.scenario == 7) {
        t.PosY[i] = std::cos(a) * g / 4 + t.PosY[kCentre];
        t.PosX[i] = (g / 4) / kOffsetDivisor + t.PosX[kCentre] + std::sin(a) * g / 4;
    } else {
        t.PosY[i] = t.PosY[kCentre];
        t.PosX[i] = g / kOffsetDivisor + t.PosX[kCentre];
    }
}

/// A generated row first placed as a moonlet of the Sun; one in five becomes
/// a moonlet of row 3 instead. True when it stays with the Sun.
bool placeGeneratedRow(form::World& world, const BuildValues& b, int i) {
    physics::BodyTable& t = world.table;
    const double B = b.spread;
    const double C = kOffsetDivisor;
    t.PosY[i] = t.PosY[kSun];
    t.PosX[i] = t.PosX[kSun] + draw(world) * B;
    const double r1 = draw(world);
    const double r2 = draw(world);
    t.PosZ[i] = (B * r1 * r2 / 30 - B / 60) / C + t.PosZ[kSun];
    // The first four draws are always taken; three more are taken only when floor(100·draw) + 1
    // exceeds 80 and the row moves to row 3.
    if (common::intFloor(draw(world) * 100) + 1 <= 80) return true;
    t.PosY[i] = (draw(world) * B / 10 - B / 20) / C + t.PosY[kCentre];
    t.PosX[i] = (draw(world) * B / 10 - B / 20) / C + t.PosX[kCentre];
    t.PosZ[i] = (draw(world) * B / 100 - B / 200) / C + t.PosZ[kCentre];
    return false;
}

/// Direction and speed of the last satellite placed; a satellite sitting on
/// row 3 takes them over from the one before.
struct SatelliteState {
    // E, D and F form the unit vector from row 3 to the satellite, and H is its speed. They are
    // left unchanged when R is 0.
    double E = 0;
    double D = 0;
    double F = 0;
    double H = 0;
};

// J tilts the x offset into the x-z plane and s scales the speed H = sqrt(s·Mass[3]/R). Scenario 5
// uses π/4 and 2000, scenarios 1, 6 and 7 use π/8 and 1177, and any other uses 0 and 1000.
void satelliteRule(form::World& world, const BuildValues& b, int i, SatelliteState& st) {
    physics::BodyTable& t = world.table;
    double J = 0;
    double s = 1000;
    if (b.scenario == 5) {
        J = b.pi / 4;
        s = 2000;
    } else if (b.scenario == 1 || b.scenario == 6 || b.scenario == 7) {
        J = b.pi / 8;
        s = 1177;
    }
    const double d = t.PosX[i] - t.PosX[kCentre];
    t.PosZ[i] = d * std::sin(J) + t.PosZ[kCentre];
    t.PosX[i] = d * std::cos(J) + t.PosX[kCentre];
    t.VelX[i] = 0;
    t.VelZ[i] = 0;
    const double dx = t.PosX[i] - t.PosX[kCentre];
    const double dy = t.PosY[i] - t.PosY[kCentre];
    const double dz = t.PosZ[i] - t.PosZ[kCentre];
    const double R = std::sqrt(dx * dx + dz * dz + dy * dy);
    if (R != 0) {
        st.E = dx / R;
        st.D = dy / R;
        st.F = dz / R;
        st.H = std::sqrt(s * t.Mass[kCentre] / R);
    }
    // The velocity is perpendicular to the offset in the x-y plane.
    t.VelX[i] = st.D * st.H;
    t.VelY[i] = -st.H * st.E;
    // In scenario 7 the generated rows fly straight out from row 3 instead, at the circular speed
    // times radialFactor/200.
    if (b.scenario == 7 && i > 27 && R != 0) {
        const double w =
            std::sqrt(t.VelX[i] * t.VelX[i] + t.VelY[i] * t.VelY[i] + t.VelZ[i] * t.VelZ[i]) *
            b.radialFactor / 200;
        t.VelX[i] = w * st.E;
        t.VelY[i] = w * st.D;
        t.VelZ[i] = w * st.F;
    }
}

void placeFromTable(physics::BodyTable& t, int row) {
    const NamedRow& n = named(row);
    t.PosX[row] = n.x;
    // The speed uses the Sun's mass and x as they stand when this is called.
    t.VelY[row] = n.speedFactor * circularSpeed(t, n.x);
    t.PosZ[row] = n.z;
}

}  // namespace

// For example, a Sun mass of 1 and a gap of 100 give 31.33/10 = 3.133. A row at the Sun's own x
// gets 0 instead of a division by zero.
double circularSpeed(const physics::BodyTable& t, double x) {
    const double gap = std::fabs(x - t.PosX[kSun]);
    if (gap == 0) return 0;
    return 31.33 * t.Mass[kSun] / std::sqrt(gap);
}

void firstPass(form::World& world, const BuildValues& b) {
    physics::BodyTable& t = world.table;
    const physics::RunState& s = world.run;
    const int ringFrom = s.AttractorTop + s.ReserveCount;  // rows above it are ring rows
    for (int i = 3; i <= b.lastRow; ++i) {
        // Every row starts with this small mass; the named rows then overwrite it.
        t.Mass[i] = 777 / 1e15 + 1e-17;
        // P is drawn for every row, not only the rogue rows, so the number of draws per row stays
        // fixed.
        const double P = common::roundHalfEven(
            b.rogueExponent + common::intFloor(draw(world) * b.rogueExponentSpread));
        if (isRogue(i)) t.Mass[i] = common::intFloor(draw(world) * 999) / std::pow(10, P);
        writeFixedMassesAndNames(t);
        t.PosY[i] = t.PosY[1];
        t.PosX[i] = t.PosX[1];
        t.PosZ[i] = t.PosZ[1];
        // Only rows above AttractorTop + ReserveCount are ring rows. Every other row stays at row
        // 1's place until secondPass.
        if (i > ringFrom) placeRingRow(world, b, i);
    }
}

void secondPass(form::World& world, const BuildValues& b) {
    physics::BodyTable& t = world.table;
    const physics::RunState& s = world.run;
    SatelliteState satellite;
    for (int i = 3; i <= b.lastRow; ++i) {
        bool solarMoonlet = false;
        // Rows 28..AttractorTop are generated and may stay with the Sun. Rows above AttractorTop
        // follow the satellite rule straight away, and all of them share one SatelliteState.
        bool satelliteOfCentre = i >= 28;  // "Meteors": ring and reserve rows
        if (i >= 28 && i <= s.AttractorTop) {
            solarMoonlet = placeGeneratedRow(world, b, i);
            satelliteOfCentre = !solarMoonlet;
        }
        if (satelliteOfCentre) satelliteRule(world, b, i, satellite);
        // Every row that is not a solar moonlet, named rows 3..27 included, gets v3 added to its
        // VelY.
        if (solarMoonlet)
            t.VelY[i] = -circularSpeed(t, t.PosX[i]);
        else
            t.VelY[i] = t.VelY[i] + b.v3;
        t.Dead[i] = isReserveRow(s, i) ? 1 : 0;
    }
}

void placeNamedRows(form::World& world, const BuildValues& b) {
    physics::BodyTable& t = world.table;
    form::Form& f = world.form;
    // Rows 20 down to 4, the rogue rows included. Row 3 is not placed here.
    for (int row = 20; row >= 4; --row)
        placeFromTable(t, row);

    if (b.scenario == 5) f.TXTsword.setText("1534");
    if (b.scenario == 6) f.TXTsword.setText("1746");

    constexpr int kMars = 21;
    t.PosZ[kMars] = 0;
    // The angle comes from the text box as a number divided by 1000. For example, scenario 5's
    // "1534" gives A = 1.534 radians.
    const double A = common::val(f.TXTsword.text()) / 1000;
    t.PosX[kMars] = t.PosX[kSun] - std::cos(A) * 440;
    t.PosY[kMars] = t.PosY[kSun] - std::sin(A) * 440;
    const double dx = t.PosX[kMars] - t.PosX[kSun];
    const double dy = t.PosY[kMars] - t.PosY[kSun];
    const double dz = t.PosZ[kMars] - t.PosZ[kSun];
    const double R = std::sqrt(dx * dx + dy * dy + dz * dz);
    double c = 0;
    // The speed is Mass[2]·666.666/R, directed perpendicular to Mars's offset from the Sun.
    // Scenario 4 raises it by 5.5% and lifts Mars to z = 13.
    if (R != 0) c = t.Mass[kSun] * 666.666 / R;
    if (b.scenario == 4) {
        c = c * 1.055;
        t.PosZ[kMars] = 13;
    }
    t.VelY[kMars] = std::cos(A) * c;
    t.VelX[kMars] = -std::sin(A) * c;

    // Rows 22..26, from Uranus to Pluto, are placed from the table only after Mars.
    for (int row = 22; row <= 26; ++row)
        placeFromTable(t, row);

    constexpr int kEarth = 4;
    constexpr int kMoon = 27;
    t.PosY[kMoon] = t.PosY[kEarth];
    t.PosX[kMoon] = t.PosX[kEarth] + 0.81;
    // The Moon is 0.81 from Earth in x. Its VelY is Earth's minus 17940·Mass[4]/sqrt(0.81), so
    // Earth must already be placed.
    t.VelY[kMoon] = t.VelY[kEarth] -
                    17940 * t.Mass[kEarth] / std::sqrt(std::fabs(t.PosX[kMoon] - t.PosX[kEarth]));
    t.PosZ[kMoon] = t.PosZ[kEarth] + 0.07;
}

}  // namespace scenario
