// The rope's yank, shared by the robot's rope, the tutorial drag and the crosshair web: a velocity change
// at a point off the victim's centre, towards the puller and upwards, so the victim flies in and spins.
#pragma once

#include "engine/math/types.h"

namespace engine {
class Rigidbody;
}

// The pull's strength by distance d (metres): −0.01·d² + d − 1; 8 at 10 m, 24 at 50 m, −1 at 100 m (a
// target at the rope's full reach gets a small push away).
float RopeForceScale(float distance);

// Stops `body`, then changes its velocity at (body position + offset) by
// up · lift · upMultiplier − direction · RopeForceScale(distance) · directionMultiplier, where `direction`
// is the unit vector from the puller to the target and `distance` the distance between them.
void RopePush(engine::Rigidbody* body, const engine::Vector3& direction, float distance, float lift,
              float directionMultiplier, float upMultiplier, const engine::Vector3& offset);
