// The rope's yank.
#include "game/traversal/rope_pull.h"

#include "engine/physics/rigidbody.h"

// Replaces a body's velocity with a pull scaled by a parabola, which is also negative below about
// 1.01 m, so a victim that close is pushed away, not drawn in.
float RopeForceScale(float distance) { return -0.01f * distance * distance + distance - 1.0f; }

void RopePush(engine::Rigidbody* body, const engine::Vector3& direction, float distance, float lift,
              float directionMultiplier, float upMultiplier, const engine::Vector3& offset) {
    if (!body) return;
    // Cleared first, so the result does not depend on how the victim was moving.
    body->SetVelocity(engine::kVec3Zero);
    const float s = RopeForceScale(distance);
    const engine::Vector3 change =
        engine::kVec3Up * (lift * upMultiplier) - direction * (s * directionMultiplier);
    // VelocityChange ignores mass: light and heavy victims get the same change.
    body->AddForceAtPosition(change, body->position() + offset, engine::ForceMode::VelocityChange);
}
