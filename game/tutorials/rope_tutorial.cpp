// RopeTutorial: the lesson's moves, each a tween of the hero and a few switches.
#include "game/tutorials/rope_tutorial.h"

#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "game/traversal/climbing1.h"
#include "game/traversal/rope.h"
#include "game/tutorials/tutorial_controller.h"
#include "packages/character/character_input.h"
#include "packages/tween/shortcuts.h"

namespace {
// Moves the hero through the lesson in a chain of callbacks. RopeInput starts the flight tween,
// whose end calls Arrived and begins the climb. Update then watches the stick and calls
// ClimbingUpComplete, which brings up the drop button after a delay. ClimbingExit starts the fall
// tween, and its end calls Landed, which frees the hero and advances the TutorialController. The
// hero stays held from the flight until the landing.
void Show(const engine::Ref<engine::GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}
}  // namespace

// Called with true at the start of the flight and with false at the landing; the two calls have to
// stay paired, or the hero is left kinematic and without controls.
void RopeTutorial::HoldCharacter(bool held) {
    // The lesson carries the hero by tweens: its body follows the transform and its controls rest meanwhile.
    if (!player) return;
    engine::GameObject* hero = player->gameObject();
    if (auto* body = hero->GetComponent<engine::Rigidbody>()) {
        // Momentum from before the hold is removed, so it cannot act against the tween.
        body->SetVelocity(engine::kVec3Zero);
        body->SetIsKinematic(held);
    }
    if (auto* input = hero->GetComponent<pkg::CharacterInput>()) {
        if (held) {
            input->IgnoreAllInputExceptCamera(true);
            input->StartCustomAction("RopeFlyingStart");
        } else {
            input->FinishCustomAction();
            input->IgnoreAllInputExceptCamera(false);
            input->RefreshFacing();
        }
    }
}

void RopeTutorial::RopeInput(engine::GameObject* button) {
    if (button) button->SetActive(false);
    if (engine::Animator* a = anim.get()) {
        a->SetTrigger("RopeFlyingStart");
        a->SetBool("RopeFlying", true);
    }
    // By now the button is hidden and the flying animation has begun; without a target or a player
    // no flight follows.
    if (!target || !player) return;
    // Read once, so the rope and the flight share one end point even if the marker moves later.
    const engine::Vector3 at = target->transform()->position();
    if (Rope* line = rope.get()) line->ShootTarget(at, 0.3f, 0.2f, false);
    Show(crossHair, false);
    Show(target, false);
    HoldCharacter(true);
    // The tween can outlive this component, so the callback holds a reference it checks and not a
    // bare `this`.
    engine::Ref<RopeTutorial> self(this);
    // The delay comes on top of the flight: the hero arrives about 5.3 s after the press (0.3 +
    // 5).
    pkg::DOMove(player.get(), at, kFlightSeconds).SetDelay(0.3f).OnComplete([self] {
        if (RopeTutorial* t = self.get()) t->Arrived();
    });
}

void RopeTutorial::Arrived() {
    Show(crossHair, false);
    if (Rope* line = rope.get()) line->Disable();
    isClimbing = true;
    if (engine::Animator* a = anim.get()) {
        a->SetBool("RopeFlying", false);
        a->SetBool("Climbing", true);
        a->Play("FreeClimb");
    }
    if (Climbing1* c = climbing.get()) c->startClimbing = true;
    Show(camera, true);
    Show(cameraPrevious, false);
    Show(joystick, true);
    Show(tutorial, true);
}

void RopeTutorial::Update() {
    // climbingUPComplete makes the climb-up fire once; without it, a stick held up would queue a
    // new drop button each frame.
    if (donotRunUpdate || !isClimbing || climbingUPComplete) return;
    // Only the stick pushed up finishes the climb-up; down or sideways never does.
    if (engine::Input::GetAxis("Vertical") > kClimbUpThreshold) {
        Show(tutorial, false);
        Show(holdHint, true);  // the wait for the drop button has its own line
        climbingUPComplete = true;
        ClimbingUpComplete();
    }
}

void RopeTutorial::ClimbingUpComplete() {
    if (Climbing1* c = climbing.get()) c->climbSpeed = 0.4f;
    // The method is named by a string, so its spelling here has to match the declaration, and a
    // rename has to change both.
    Invoke("DelaydedDrop", 2.0f);
}

void RopeTutorial::DelaydedDrop() {
    Show(dropButton, true);
    Show(joystick, false);
    Show(camera, true);
}

void RopeTutorial::ClimbingExit() {
    if (Climbing1* c = climbing.get()) c->JumpExitClimbing();
    if (engine::Animator* a = anim.get()) {
        a->SetBool("Climbing", false);
        a->SetBool("IsFalling", true);
    }
    Show(dropButton, false);
    Show(holdHint, false);
    // Stops Update from reading the stick during the fall.
    isClimbing = false;
    // Both are needed for the fall, and the step ends only through Landed at the end of that
    // tween.
    if (!player || !dropPosition) return;
    engine::Ref<RopeTutorial> self(this);
    // The fall takes 2.5 s at an even speed whatever the height: a 10 m drop moves at 4 m/s.
    pkg::DOMove(player.get(), dropPosition->position(), kFallSeconds)
        .SetEase(pkg::Ease::Linear)
        .OnComplete([self] {
            if (RopeTutorial* t = self.get()) t->Landed();
        });
}

void RopeTutorial::Landed() {
    if (engine::Animator* a = anim.get()) a->SetBool("IsFalling", false);
    // Given back only now that the fall tween is over; earlier, physics and the tween would both
    // move the hero.
    HoldCharacter(false);
    Show(camera, false);
    Show(cameraPrevious, true);
    if (auto* controller = engine::GameObject::FindObjectOfType<TutorialController>())
        controller->CurrentIndexCompleted();
}

REFLECT_DEFINE(RopeTutorial)
