// The guided tutorial's simple step scripts. Each watches for the action its step asks for and then tells
// the scene's TutorialController the step is done: panning the camera (the positive direction only), holding
// fire without a break, equipping the weapon from its button (the equip animation shows it half-way through),
// and walking into the finish zone.
#pragma once

#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/core.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

class TutorialController;

// The steps find the controller by type once, when they start (or are given it by the scene).
class TutorialStep : public engine::Component {
public:
    engine::Ref<TutorialController> controller;

protected:
    TutorialController* Controller();
};
REFLECT_OUT_OF_LINE(TutorialStep, FIELD(controller))

class CameraPanningTutorial : public TutorialStep {
public:
    bool donotRunUpdate = false;
    float timeAfterPanning = 3.0f;  // seconds counted from the first pan
    float t = 0.0f;
    bool pannned = false;
    static constexpr float kPanThreshold = 0.2f;

    void Update() override;
};
REFLECT_OUT_OF_LINE(CameraPanningTutorial, BASE(TutorialStep), FIELD(donotRunUpdate), FIELD(timeAfterPanning),
                    FIELD(t), FIELD(pannned))

class FiringTutorial : public TutorialStep {
public:
    float timeRequiredToQuitShooting = 2.0f;  // seconds of fire held without a break
    float timeRequiredToExitTutorial = 1.5f;  // real seconds from then to the next step
    std::vector<engine::Ref<engine::GameObject>> objToTurnOffAfterCompletetion;
    bool completed = false;
    float localTime = 0.0f;

    void Update() override;

private:
    void Complete();
    engine::Routine ExitLater();
};
REFLECT_OUT_OF_LINE(FiringTutorial, BASE(TutorialStep), FIELD(timeRequiredToQuitShooting),
                    FIELD(timeRequiredToExitTutorial), FIELD(objToTurnOffAfterCompletetion), FIELD(completed),
                    FIELD(localTime))

class ChangeWeaponTutorial : public TutorialStep {
public:
    engine::Ref<engine::Animator> animator;           // the character's (found at start when empty)
    engine::Ref<engine::GameObject> weapon;           // the weapon in the hand, hidden until equipped
    engine::Ref<engine::Image> image;                 // the HUD's weapon icon
    std::shared_ptr<engine::Sprite> sprite;           // the new weapon's icon
    std::vector<engine::Ref<engine::Button>> button;  // locked once pressed
    engine::Ref<engine::GameObject> tutorail;         // the hint
    engine::Ref<engine::GameObject> hand;             // the pointing hand
    float cameraVal = 0.0f;                           // not used

    void Start() override;
    void ChangeWeapon();  // the weapon button
    void TurnOnWeapon();  // the equip animation, half-way through

private:
    engine::Routine CompleteLater();
};
REFLECT_OUT_OF_LINE(ChangeWeaponTutorial, BASE(TutorialStep), FIELD(animator), FIELD(weapon), FIELD(image),
                    FIELD(button), FIELD(tutorail), FIELD(hand), OP(ChangeWeapon), OP(TurnOnWeapon))

// On the equip animation state: once the state is `Grab` of the way through, the weapon turns on (the
// "TurnOnWeapon" message to the animator's object, as an animation event would send it).
class TutorialAnimationGun : public engine::StateMachineBehaviour {
public:
    float Grab = 0.5f;
    float End = 0.9f;  // not used
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                       int layer) override;
};

class TutorialCompletionScript : public engine::Component {
public:
    engine::Event<> OnEnterEvent;  // bound by the scene
    void OnTriggerEnter(engine::Collider& other) override;
};
REFLECT_OUT_OF_LINE(TutorialCompletionScript,
                    PROP_RO(listeners, [](Self& s) { return static_cast<int>(s.OnEnterEvent.size()); }))

class ClimbingTutorial : public engine::Component {
public:
    engine::Ref<engine::GameObject> joystick, dropButtton;
    float horizontalVerticalTime = 5.0f;
    bool donotRunUpdate = false, joystickMoved = false;
};
REFLECT_OUT_OF_LINE(ClimbingTutorial, FIELD(joystick), FIELD(dropButtton), FIELD(horizontalVerticalTime),
                    FIELD(donotRunUpdate), FIELD(joystickMoved))
