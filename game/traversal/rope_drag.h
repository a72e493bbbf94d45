// RopeDrag: the tutorial's scripted rope pull. Its button shoots the rope at one object, and 0.4 s later the
// object is yanked towards this object and upwards; three seconds on (real time) the tutorial step is done.
#pragma once

#include <functional>

#include "engine/anim/animator.h"
#include "engine/core.h"
#include "engine/physics/rigidbody.h"
#include "game/traversal/rope.h"

class RopeDrag : public engine::Component {
public:
    engine::Ref<engine::Transform> target;  // the object to pull (it carries a body)
    engine::Ref<Rope> rope;
    float dragVerticalSpeedComponent = 5.0f;     // m/s of lift
    engine::Ref<engine::GameObject> ropeButton;  // the button that starts it, hidden once pressed
    engine::Ref<engine::Animator> animator;      // fires "RopeDragStart" (empty: the one on this object)
    // The tutorial's "step done" (the scene builder points it at the tutorial controller).
    std::function<void()> onCompleted;

    void DragRope();
    void DelayedDrag();
    void Push(engine::Rigidbody* body, float directionMultiplier, float upMultiplier, engine::Vector3 offset);
    float ForceScale(float distance);

private:
    engine::Routine CompleteLater();
};

REFLECT_OUT_OF_LINE(RopeDrag, FIELD(target), FIELD(rope), FIELD(dragVerticalSpeedComponent),
                    FIELD(ropeButton), FIELD(animator), OP(DragRope), OP(DelayedDrag), OP(ForceScale))
