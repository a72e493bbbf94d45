// MoterBehaviour and AnimBehaviour: turning, forward-only speed control and the animator parameters.
#include "game/player/moter_behaviour.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

using namespace engine;

// Init caches the components, Move turns the transform and eases the body's velocity, and
// UpdateAnimation drives the animator from the same input. Each part copes alone: without a body
// Move still turns, and without an animator an action still stops the body.
void MoterBehaviour::Init() {
    animator = GetComponentInChildren<Animator>(true);
    _body = GetComponent<Rigidbody>();
    Collider = GetComponent<engine::Collider>();
}

void MoterBehaviour::Move() {
    const float dt = Time::deltaTime();
    float turn = input.x * kTurnScale * turnSpeed * dt;
    // This full-rate turn adds to the proportional one: x = -0.5 turns left at 1.5 times the full
    // rate, and x = 0 turns right.
    if (input.y < -0.95f)
        turn += turnSpeed * dt * (input.x < 0.0f ? -kTurnScale : kTurnScale);  // on the spot
    if (turn != 0.0f) transform()->Rotate(Vector3(0.0f, turn, 0.0f), Space::World);

    if (dt == 0.0f || input.y < 0.0f) return;  // never backwards
    // The raised value is stored in input, but a second call does not add to it: 0.2 becomes 0.7,
    // which is no longer below 0.5.
    if (std::fabs(input.y) < 0.5f && std::fabs(input.x) > 0.7f) input.y += 0.5f;

    Rigidbody* body = _body.get();
    if (!body) return;
    const float pace = speed > 0.0f ? speed : 1.0f;
    const Vector3 wanted = transform()->forward() * input.y * pace;
    const Vector3 velocity = body->velocity();
    // At dt 0.02 this closes 0.4 of the gap; from 0.05 up the clamp holds it at 1, so the velocity
    // cannot overshoot.
    const float t = Mathf::Clamp01(dt * kVelocityEase);
    body->SetVelocity(
        Vector3(Mathf::Lerp(velocity.x, wanted.x, t), velocity.y, Mathf::Lerp(velocity.z, wanted.z, t)));
}

void AnimBehaviour::UpdateAnimation() {
    Animator* anim = animator.get();
    if (anim) {
        if (Magnitude(input) > 0.1f) {
            anim->SetFloat("Speed", 1.0f);
        } else {
            anim->SetFloat("Speed", 0.0f);
            anim->speed = 1.0f;
        }
    }
    if (!IsAction) return;
    if (Rigidbody* body = _body.get()) body->SetVelocity(Vector3(0.0f));
    if (anim) anim->SetTrigger("Action");
}

REFLECT_DEFINE(MoterBehaviour)

REFLECT_DEFINE(AnimBehaviour)
