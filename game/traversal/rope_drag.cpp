// RopeDrag: the tutorial's pull.
#include "game/traversal/rope_drag.h"

#include "engine/physics/rigidbody.h"
#include "game/traversal/rope_pull.h"

using engine::Vector3;

// Plays one scripted pull: DragRope shows and shoots the rope and fires the animation, DelayedDrag
// drops the rope and hands the target's body to RopePush, and CompleteLater waits before it
// reports the step done. A missing rope, target or animator only skips its own part, so
// onCompleted is still reached.
REFLECT_DEFINE(RopeDrag)

void RopeDrag::DragRope() {
    if (Rope* r = rope.get()) {
        if (r->lr) r->lr->SetEnabled(true);
        if (target) r->ShootMovingTarget(target.get(), Vector3(0.0f, 0.5f, 0.0f), 0.3f, 0.2f, false);
    }
    engine::Animator* anim = animator ? animator.get() : GetComponentInChildren<engine::Animator>();
    if (anim) anim->SetTrigger("RopeDragStart");
    Invoke("DelayedDrag", 0.4f);
    if (ropeButton) ropeButton->SetActive(false);
}

void RopeDrag::DelayedDrag() {
    if (rope) rope->Disable();
    if (engine::Transform* t = target.get())
        Push(t->gameObject()->GetComponent<engine::Rigidbody>(), 0.6f, 3.0f, Vector3(0.0f, 1.0f, 0.0f));
    StartRoutine(CompleteLater());
}

void RopeDrag::Push(engine::Rigidbody* body, float directionMultiplier, float upMultiplier, Vector3 offset) {
    if (!body || !target) return;
    const Vector3 to = target->position() - transform()->position();
    const float distance = engine::Magnitude(to);
    // A target at this very spot has no direction; zero stands in, instead of a division by nearly
    // nothing.
    const Vector3 direction = distance > 1e-5f ? to / distance : engine::kVec3Zero;
    RopePush(body, direction, distance, dragVerticalSpeedComponent, directionMultiplier, upMultiplier,
             offset);
}

float RopeDrag::ForceScale(float distance) { return RopeForceScale(distance); }

engine::Routine RopeDrag::CompleteLater() {
    co_await engine::WaitRealtime(3.0);
    if (onCompleted) onCompleted();
}
