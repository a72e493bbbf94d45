// BullController: joystick to motor and animator, and the attack and damage entry points.
#include "game/player/bull_controller.h"

#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

using namespace engine;

// Feeds the joystick to the inherited movement and animation on every physics step, while buttons
// and damage arrive as separate calls. Start records the initial Health as the maximum.
void BullController::Start() {
    maxhealth = Health;
    Init();
}

void BullController::FixedUpdate() {
    input = Vector2(Input::GetAxis("Horizontal"), Input::GetAxis("Vertical"));
    // An action blocks walking only; the animator is still updated.
    if (!IsAction) Move();
    UpdateAnimation();
}

void BullController::AttackBullBtn() {
    if (Rigidbody* body = _body.get()) body->SetVelocity(Vector3(0.0f));
    if (Animator* anim = animator.get()) anim->SetTrigger("Action");
}

void BullController::Die() {
    if (Animator* anim = animator.get()) anim->SetTrigger("Death");
}

void BullController::TakeDamage(int damage) {
    // Not clamped: 10 less 25 leaves -15.
    if (!IsDead) Health -= static_cast<float>(damage);
}

REFLECT_DEFINE(BullController)
