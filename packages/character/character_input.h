// CharacterInput ("the character input"): turns the player's controls into the robot's moves. Reads the named
// axes and buttons every frame, moves the CharacterMotor relative to the active camera, jumps, punches in
// fist mode, runs the named custom actions the game starts (a rope flight, a drag, a web throw) and, when the
// robot has an Animator, keeps its parameters up to date.
//
// Controls (names of engine::Input; on-screen controls and game controllers feed the same names):
//   "Horizontal" / "Vertical"   move, relative to the camera (full tilt runs, half tilt walks)
//   "Jump"                      jump
//   "Fire"                      weak punch, in fist mode
//   "StrongPunch"               strong punch, in fist mode (bound to F and the middle mouse button unless
//                               something bound it already)
//   "Walk"                      hold to walk at full tilt (bound to Left Alt unless bound already)
//
// What blocks the controls: IgnoreAllInputExceptCamera(true), a custom action under way, or death (a
// CharacterHealth on the object at zero). The camera (ShooterCamera) reads its own look axes, so it keeps
// turning meanwhile.
//
// Animator parameters, each set only when the robot's controller has it:
//   float "Speed" (m/s, horizontal), float "VerticalSpeed" (m/s), bool "Grounded", bool "Sprint",
//   bool "FistMode", bool "CustomAction", trigger "Jump" (a jump starts), trigger "Land" (touch-down),
//   trigger "WeakPunch" and "StrongPunch" (or "Punch" for both when those are missing), bool "Dead".
// Starting a custom action also cross-fades into the animator state of the same name when there is one, and
// finishing it fades back to the layer's default state if that state is still playing.
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/core.h"
#include "engine/render/camera.h"
#include "packages/character/character_motor.h"

namespace pkg {

class CharacterHealth;

class CharacterInput : public engine::Component {
public:
    // ---- scene set-up
    engine::Ref<CharacterMotor> motor;       // empty: the motor on this object (added when missing)
    engine::Ref<engine::Animator> animator;  // empty: the animator on this object or a child, if any
    engine::Ref<engine::Camera> camera;      // moves are relative to it; empty: the main camera
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    std::string jumpButton = "Jump";
    std::string weakPunchButton = "Fire";
    std::string strongPunchButton = "StrongPunch";
    std::string walkButton = "Walk";
    float customActionFade = 0.1f;  // s of the cross-fade into a custom action's animator state

    // ---- custom actions: a named stretch during which the game, not the controls, moves the robot. The
    // motor is suspended (velocity, rotation and gravity are the game's) until FinishCustomAction. Starting
    // one while another runs replaces it. An empty name logs an error and does nothing.
    void StartCustomAction(const std::string& name);
    void FinishCustomAction();  // nothing when none runs; the robot faces the way its body faces
    const std::string& currentCustomAction() const { return customAction_; }  // "" when none runs
    bool isInCustomAction() const { return !customAction_.empty(); }

    // ---- switches
    // true: movement, jump and punch controls are ignored (the robot slows to a halt); the camera still
    // turns.
    void IgnoreAllInputExceptCamera(bool ignore);
    bool ignoringInput() const { return ignoreInput_; }
    // Fist mode: "Fire" throws weak punches and "StrongPunch" strong ones. Off: both buttons are left alone.
    void SetFistMode(bool on);
    bool fistMode() const { return fistMode_; }
    // The robot's facing becomes its body's current heading (after game code turned the body).
    void RefreshFacing();

    // ---- state
    bool isGrounded() const;
    bool controlsBlocked() const;  // ignoring, in a custom action, or dead

    engine::Event<const std::string&> onCustomActionStarted;
    engine::Event<const std::string&> onCustomActionFinished;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void BindDefaultControls();
    void Subscribe();
    void Unsubscribe();
    engine::Vector3 CameraRelative(float horizontal, float vertical) const;
    void UpdateAnimator();
    void SetAnimatorBool(const std::string& name, bool value);
    void SetAnimatorTrigger(const std::string& name);

    std::string customAction_;
    bool ignoreInput_ = false;
    bool fistMode_ = true;
    engine::Ref<CharacterHealth> health_;
    engine::Ref<CharacterMotor> subscribed_;
    engine::EventHandle jumpHandle_, landHandle_, attackHandle_;
};

REFLECT_OUT_OF_LINE(CharacterInput, FIELD(motor), FIELD(animator), FIELD(camera), FIELD(horizontalAxis),
                    FIELD(verticalAxis), FIELD(jumpButton), FIELD(weakPunchButton), FIELD(strongPunchButton),
                    FIELD(walkButton), FIELD(customActionFade), OP(StartCustomAction), OP(FinishCustomAction),
                    OP(IgnoreAllInputExceptCamera), OP(SetFistMode), OP(RefreshFacing),
                    PROP_RO(currentCustomAction, [](Self& i) { return i.currentCustomAction(); }),
                    PROP_RO(isGrounded, [](Self& i) { return i.isGrounded(); }),
                    PROP_RO(fistMode, [](Self& i) { return i.fistMode(); }),
                    PROP_RO(ignoringInput, [](Self& i) { return i.ignoringInput(); }))

}  // namespace pkg
