// Times one whole iteration (motion, gravity with drawing into six canvases,
// collisions) on a table of orbiting bodies that do not collide, and reports
// the time per attracting pair.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "common/numbers.h"
#include "common/random.h"
#include "controls/canvas.h"
#include "physics/passes.h"

namespace {

using physics::BodyTable;

// The six views with their sizes in twips, drawn the way the main views draw
// a body: scaled coordinates, one dot per view.
struct Views {
    controls::Canvas window{24000, 13500, {0, 0, 0}};
    controls::Canvas edge{10455, 2400, {0, 0, 0}};
    controls::Canvas side{2415, 6495, {0, 0, 0}};
    controls::Canvas xy{2415, 2415, {0, 0, 16}};
    controls::Canvas yz{2415, 2415, {0, 0, 16}};
    controls::Canvas xz{2415, 2415, {0, 0, 16}};
    double scale = 5;

    static void plotInside(controls::Canvas& c, int x, int y, int w, int h, common::Rgb colour) {
        if (x > 0 && y > 0 && x < w && y < h) c.plot(x, y, colour);
    }

    void body(const BodyTable& t, std::int16_t x, std::int16_t y, std::int16_t z, int i) {
        const common::Rgb colour{static_cast<std::uint8_t>(common::toInt16(t.ColR[i])),
                                 static_cast<std::uint8_t>(common::toInt16(t.ColG[i])),
                                 static_cast<std::uint8_t>(common::toInt16(t.ColB[i]))};
        const int xs = common::toInt32(x * scale);
        const int ys = common::toInt32(y * scale);
        const int zs = common::toInt32(z * scale);
        const int base = common::toInt32(1152 * scale + 4608);
        const int mx = 7680 + xs;
        const int my = base + ys;
        plotInside(window, mx, my, 15360, 11520, colour);
        plotInside(edge, mx - 2400, 1200 + zs, 10455, 2400, colour);
        plotInside(side, 1200 - zs, my - 2400, 2415, 6495, colour);
        plotInside(xy, 1207 + xs / 20, 1207 + ys / 20, 2415, 2415, colour);
        plotInside(yz, 1200 - zs / 20, 1207 + ys / 20, 2415, 2415, colour);
        plotInside(xz, 1207 + xs / 20, 1200 + zs / 20, 2415, 2415, colour);
    }
};

// The Sun, `attractors` heavier worlds and small bodies on near-circular
// orbits spread far enough apart that nothing touches.
void fillOrbits(BodyTable& t, physics::RunState& s, int bodies, int attractorTop) {
    t.Dead.fill(1);
    common::Random rng;
    auto draw = [&] { return static_cast<double>(rng.draw()); };
    s.TopIndex = static_cast<std::int16_t>(bodies - 1);
    s.AttractorTop = static_cast<std::int16_t>(attractorTop);
    s.TimeStep = 1;
    s.GravStrength = 10;
    s.GravExponent = 2;
    s.ContactScale = 1;
    t.Dead[2] = 0;
    t.Mass[2] = 1;
    t.PosY[2] = -1152;
    t.BodyName[2] = "Sol";
    for (int i = 3; i < bodies; ++i) {
        const double radius = 60 + 1400 * draw();
        const double angle = 6.283185307179586 * draw();
        t.Dead[i] = 0;
        t.Mass[i] = i <= attractorTop ? 1e-6 * (1 + 9 * draw()) : 1e-8;
        t.BodyName[i] = "Rock";
        t.PosX[i] = radius * std::cos(angle);
        t.PosY[i] = -1152 + radius * std::sin(angle);
        t.PosZ[i] = 4 * (draw() - 0.5);
        const double speed = std::sqrt(100 * 10 / radius);
        t.VelX[i] = -speed * std::sin(angle);
        t.VelY[i] = speed * std::cos(angle);
        t.ColR[i] = t.ColG[i] = t.ColB[i] = static_cast<float>(100 + 155 * draw());
    }
}

void Iteration(benchmark::State& state) {
    const int bodies = static_cast<int>(state.range(0));
    const int attractorTop = static_cast<int>(state.range(1));
    const int threads = static_cast<int>(state.range(2));
    auto table = std::make_unique<BodyTable>();
    auto views = std::make_unique<Views>();
    physics::RunState run;
    fillOrbits(*table, run, bodies, attractorTop);
    common::Random rng;
    physics::GravityPass gravity(threads);
    physics::CollisionPass collisions(threads);
    BodyTable& t = *table;
    const physics::DrawFn drawBody = [&](std::int16_t x, std::int16_t y, std::int16_t z, int i) {
        views->body(t, x, y, z, i);
    };
    const physics::MergeFn onMerge = [](int, int) {};
    const physics::EscapeFn onEscape = [](int) {};

    int live = 0;
    for (int i = 0; i < bodies; ++i)
        live += t.Dead[i] == 0 ? 1 : 0;
    for (auto _ : state) {
        physics::motionPass(t, run, onEscape);
        gravity.run(t, run, drawBody);
        benchmark::DoNotOptimize(
            collisions.run(t, run, rng, 99, drawBody, onMerge, &gravity.contactHints()));
    }
    const double pairs = static_cast<double>(live) * (attractorTop + 1);
    state.counters["ns_per_pair"] = benchmark::Counter(
        pairs * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(Iteration)
    ->Args({43, 27, 1})
    ->Args({400, 60, 1})
    ->Args({3334, 300, 1})
    ->Args({3334, 300, 2})
    ->Args({10000, 1000, 1})
    ->Args({10000, 1000, 2})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
