// The same run gives the same table, bit for bit, whichever gravity kernel
// this CPU runs and with one or two gravity threads: whole wired runs of
// three scenarios, the timers firing between iterations.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "physics/gravity_kernels.h"
#include "sim/main_loop.h"
#include "tests/same_bits.h"
#include "tests/wired_world.h"

namespace {

using testsupport::sameBits;

struct WiredRun {
    WiredRun(int scenario, const char* planets, const char* kernel, int threads)
        : wired("tavlen-reproduce"), world(*wired.world) {
        world.form.TXplanets.type(planets);
        world.form.TXplanets.leave();
        ::setenv("TAVLEN_KERNEL", kernel, 1);  // read when the pass is made
        sim::MainLoop loop(world, threads);
        ::unsetenv("TAVLEN_KERNEL");
        world.form.Cdp[static_cast<std::size_t>(scenario)].click();
        for (int k = 0; k < 500; ++k) {
            loop.iterate();
            wired.scheduler.advance(5);
        }
    }
    testsupport::WiredWorld wired;
    form::World& world;
};

TEST(Reproducibility, EveryKernelAndBothThreadCountsGiveTheSameTable) {
    // 3000 bodies: enough that the second thread takes its share of the passes.
    const std::pair<int, const char*> runs[] = {{1, "42"}, {5, "42"}, {7, "42"}, {1, "3000"}};
    for (const auto& [scenario, planets] : runs) {
        const WiredRun reference(scenario, planets, "portable", 1);
        const physics::BodyTable& want = reference.world.table;
        for (const physics::Kernel kernel : physics::kAllKernels) {
            if (!physics::kernelRuns(kernel)) continue;
            for (const int threads : {1, 2}) {
                SCOPED_TRACE(std::to_string(scenario) + " " + planets + " " +
                             physics::kernelName(kernel) + " " + std::to_string(threads));
                const WiredRun run(scenario, planets, physics::kernelName(kernel), threads);
                const physics::BodyTable& got = run.world.table;
                EXPECT_TRUE(sameBits(got.PosX, want.PosX) && sameBits(got.PosY, want.PosY) &&
                            sameBits(got.PosZ, want.PosZ));
                EXPECT_TRUE(sameBits(got.VelX, want.VelX) && sameBits(got.VelY, want.VelY) &&
                            sameBits(got.VelZ, want.VelZ));
                EXPECT_TRUE(sameBits(got.Mass, want.Mass) && sameBits(got.Dead, want.Dead) &&
                            sameBits(got.Impacts, want.Impacts));
                EXPECT_TRUE(got.BodyName == want.BodyName);
                EXPECT_EQ(run.world.rng.state(), reference.world.rng.state());
            }
        }
    }
}

}  // namespace
