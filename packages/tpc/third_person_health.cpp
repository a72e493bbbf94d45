// What a death and a revival do to a third-person character.
#include "packages/tpc/third_person_health.h"

#include "engine/anim/animator.h"
#include "packages/character/character_motor.h"
#include "packages/tpc/third_person_controller.h"

namespace pkg {

namespace {

void SetDead(engine::GameObject& g, bool dead) {
    // Characters without an animator, or whose animator has no such parameter, are passed over.
    if (engine::Animator* a = g.GetComponentInChildren<engine::Animator>(); a && a->HasParameter("Dead"))
        a->SetBool("Dead", dead);
}

}  // namespace

void ThirdPersonHealth::Died(const HitRecord&) {
    SetDead(*gameObject(), true);
    if (stopOnDeath) {
        // The controller goes first, so its Update no longer feeds moves to the motor that is
        // stopped and disabled next.
        if (auto* controller = GetComponent<ThirdPersonController>()) controller->SetEnabled(false);
        if (auto* motor = GetComponent<CharacterMotor>()) {
            motor->Stop();
            motor->SetEnabled(false);
        }
    }
    // Independent of stopOnDeath: the object can be removed even if it was left running.
    if (destroyOnDeath) engine::Destroy(gameObject(), destroyDelay);
}

void ThirdPersonHealth::Revived() {
    SetDead(*gameObject(), false);
    if (!stopOnDeath) return;
    // Reverse order of Died: the motor is enabled again before the controller that drives it.
    if (auto* motor = GetComponent<CharacterMotor>()) motor->SetEnabled(true);
    if (auto* controller = GetComponent<ThirdPersonController>()) controller->SetEnabled(true);
}

REFLECT_DEFINE(ThirdPersonHealth)

}  // namespace pkg
