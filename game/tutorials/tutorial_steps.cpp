// The simple step scripts of the guided tutorial.
#include "game/tutorials/tutorial_steps.h"

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "game/tutorials/tutorial_controller.h"
#include "packages/vcam/virtual_camera.h"

// Steps turn player actions into a CurrentIndexCompleted call on the controller that TutorialStep
// looks up and keeps. Panning and firing poll input each frame and latch a flag so that they
// report once. The weapon step is pushed along by calls instead: ChangeWeapon sets the animator's
// bool, TutorialAnimationGun sends TurnOnWeapon, and that starts the delayed report. The finish
// zone uses no controller and raises its own event.
TutorialController* TutorialStep::Controller() {
    if (!controller) controller = engine::GameObject::FindObjectOfType<TutorialController>();
    return controller.get();
}

void CameraPanningTutorial::Update() {
    if (donotRunUpdate) return;
    // Only a pan to the right or upwards counts; once it has, the time runs on by itself.
    if (pkg::CameraAxes::Get("Mouse X") > kPanThreshold || pkg::CameraAxes::Get("Mouse Y") > kPanThreshold)
        pannned = true;
    // The frame that sees the pan already adds its time: with the default 3 s and frames of 0.5 s,
    // the sixth one reaches the limit.
    if (pannned) t += engine::Time::deltaTime();
    if (t >= timeAfterPanning) {
        donotRunUpdate = true;
        if (TutorialController* c = Controller()) c->CurrentIndexCompleted();
    }
}

void FiringTutorial::Update() {
    if (completed) return;
    if (engine::Input::GetButton("Fire")) {
        localTime += engine::Time::deltaTime();
        if (localTime >= timeRequiredToQuitShooting) {
            for (const engine::Ref<engine::GameObject>& g : objToTurnOffAfterCompletetion)
                if (g) g->SetActive(false);
            Complete();
        }
    } else if (engine::Input::GetButtonUp("Fire")) {
        if (localTime < timeRequiredToQuitShooting)
            localTime = 0.0f;  // the fire must be held without a break
        else
            Complete();
    }
}

void FiringTutorial::Complete() {
    if (completed) return;
    // Set before the wait, so Update stops polling and a release during the delay cannot start a
    // second ExitLater.
    completed = true;
    StartRoutine(ExitLater());
}

engine::Routine FiringTutorial::ExitLater() {
    co_await engine::WaitRealtime(timeRequiredToExitTutorial);
    for (const engine::Ref<engine::GameObject>& g : objToTurnOffAfterCompletetion)
        if (g) g->SetActive(false);
    if (TutorialController* c = Controller()) c->CurrentIndexCompleted();
}

void ChangeWeaponTutorial::Start() {
    if (!animator) {
        if (TutorialController* c = Controller()) animator = c->GetComponentInChildren<engine::Animator>();
        if (!animator) animator = GetComponentInChildren<engine::Animator>();
    }
    // TurnOnWeapon returns early for an active weapon, so one left showing here would keep the
    // step from ever reporting.
    if (weapon) weapon->SetActive(false);
}

void ChangeWeaponTutorial::ChangeWeapon() {
    if (engine::Animator* a = animator.get()) a->SetBool("equipRifle", true);
    for (const engine::Ref<engine::Button>& b : button)
        if (b) b->interactable = false;
    if (tutorail) tutorail->SetActive(false);
    if (hand) hand->SetActive(false);
}

void ChangeWeaponTutorial::TurnOnWeapon() {
    // The message repeats on every state update past Grab; the weapon being active marks the first
    // as handled, so CompleteLater starts once.
    if (!weapon || weapon->activeSelf()) return;
    weapon->SetActive(true);
    if (engine::Image* icon = image.get()) icon->sprite = sprite;
    StartRoutine(CompleteLater());
}

engine::Routine ChangeWeaponTutorial::CompleteLater() {
    co_await engine::WaitRealtime(1.0f);
    if (TutorialController* c = Controller()) c->CurrentIndexCompleted();
}

void TutorialAnimationGun::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                                         int) {
    // A threshold, not an exact match: with Grab at 0.5, an update at 0.48 sends nothing and one
    // at 0.52 does.
    if (state.normalizedTime >= Grab) animator.gameObject()->SendMessage("TurnOnWeapon");
}

void TutorialCompletionScript::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->CompareTag("Player")) OnEnterEvent.Invoke();
}

REFLECT_DEFINE(TutorialStep)
REFLECT_DEFINE(CameraPanningTutorial)
REFLECT_DEFINE(FiringTutorial)
REFLECT_DEFINE(ChangeWeaponTutorial)
REFLECT_DEFINE(TutorialCompletionScript)
REFLECT_DEFINE(ClimbingTutorial)
