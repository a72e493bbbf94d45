// ClimbingSensors: the two rays and the gap grace.
#include "game/traversal/climbing_sensors.h"

#include "engine/physics/physics.h"

// Turns two wall rays into one steady answer: a wall ahead, or a top edge to pull over. What it
// remembers between calls lets a lost wall count as present for a few checks.
REFLECT_DEFINE(ClimbingSensors)

void ClimbingSensors::CheckWall(bool& hasWall, bool& shouldClimbToTop) {
    const float now = static_cast<float>(engine::Time::time());
    // After more than 0.5 s without a check, the old wall result is too stale to bridge a gap.
    if (now - lastCheckTime > 0.5f) prevHasWall = false;
    if (disabled) {
        hasWall = shouldClimbToTop = false;
        prevHasWall = false;
        return;
    }
    engine::Transform* facing = playerTransform ? playerTransform.get() : transform();
    const engine::Vector3 forward = facing->forward();
    auto feel = [&](const engine::Ref<engine::Transform>& point) {
        return point && engine::Physics::Raycast(point->position(), forward, RaycastLength, HookLayerMask,
                                                 engine::QueryTriggerInteraction::Ignore);
    };
    const bool top = feel(TopPoint);
    const bool bottom = feel(BottomPoint);
    hasWall = top && bottom;
    shouldClimbToTop = bottom && !top;
    if (!hasWall && prevHasWall) {
        if (timer < maxNoWallTick) {
            ++timer;
            // With a limit of 3 and timer at 0, three misses still report a wall and the fourth
            // does not. shouldClimbToTop is not held back meanwhile, so both can be true.
            hasWall = true;
        } else {
            hasWall = false;
            timer = 0;
        }
    }
    prevHasWall = hasWall;
    lastCheckTime = now;
}
