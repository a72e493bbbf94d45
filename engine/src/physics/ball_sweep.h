// How sphere casts treat boxes (and bodies made only of boxes). Culled, the default: the exact test of a ball
// swept against a box passes by every box the ball cannot meet before the nearest hit so far, and Bullet's
// convex sweep works out the rest, so the casts give Bullet's answers at a fraction of the cost. Exact: the
// exact test gives the hit itself (within a millimetre of Bullet's). Bullet: every shape through Bullet's
// sweep. Tests hold the three side by side.
#pragma once

namespace engine::physics_detail {

enum class BoxSweepMode { Culled, Exact, Bullet };

void SetBoxSweepMode(BoxSweepMode mode);
BoxSweepMode GetBoxSweepMode();

}  // namespace engine::physics_detail
