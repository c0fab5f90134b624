// The callbacks through which the passes reach the views, the status line and
// the census at the exact points where the side effects belong.
#pragma once

#include <cstdint>
#include <functional>

namespace physics {

struct BodyTable;

/// Called for each bound a body crosses, after its `Dead` was set.
using EscapeFn = std::function<void(int body)>;
/// Draws body i at its floored position (BomBA), or one debris point (BomBB).
/// A body drawer may read the table (of velocities only the drawn body's own)
/// but must not change it: with two threads the bodies are drawn while the
/// pull on them is still being summed.
using DrawFn = std::function<void(std::int16_t x, std::int16_t y, std::int16_t z, int body)>;
/// Draws every live body, from row `top` down to 0, at its floored position
/// (drawLiveBodies shows how), under the same rules as a body drawer. One
/// call per pass lets a drawer keep what it needs at hand for all bodies.
using DrawAllFn = std::function<void(const BodyTable& t, int top)>;
/// Called once per merge after the crater is recorded (status line and log).
using MergeFn = std::function<void(int survivor, int victim)>;

}  // namespace physics
