// One iteration of the main loop `Superman`. A driver (the window's event
// loop, batch mode or a test) calls iterate() and then lets pending events
// and timers run; a new "Go" simply makes the next iteration the new run's.
#pragma once

#include "form/world.h"
#include "physics/collision_pass.h"
#include "physics/gravity_pass.h"
#include "physics/pass_callbacks.h"
#include "sim/box_number.h"
#include "sim/main_views.h"

namespace sim {

class MainLoop {
  public:
    /// `threads` (1 or 2) share the gravity and collision passes.
    explicit MainLoop(form::World& world, int threads = 1);
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;

    /// One iteration: counters, schedules, motion, gravity with the drawing,
    /// collisions, the census after a merge, the read-out when it is due.
    /// Does nothing while no run is current.
    void iterate();

  private:
    void countOrbits();

    form::World& world_;
    physics::GravityPass gravity_;
    physics::CollisionPass collision_;
    // Draws the bodies of each pass and keeps its frame for the debris.
    BodyPlotter plotter_;
    // Boxes read afresh in every iteration.
    BoxNumber attractorBox_;
    BoxNumber readoutPeriodBox_;
    BoxNumber tagBox_;
    // Built once, so that an iteration allocates nothing.
    physics::EscapeFn onEscape_;
    physics::DrawAllFn drawBodies_;
    physics::DrawFn drawDebris_;
    physics::MergeFn onMerge_;
};

/// Whether the read-out runs in this iteration for the `Text13` text. A
/// period below 1 (a box being edited) runs no read-out.
bool readoutDue(std::int32_t iteration, double period);

}  // namespace sim
