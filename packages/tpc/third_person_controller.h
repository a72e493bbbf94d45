// ThirdPersonController: the third-person shooter and melee controller of the web hero and the pedestrians.
// It drives a CharacterMotor (added when missing) from the player's controls (useInput) or from SetMoveInput
// (AI), keeps the camera state ("Default" / "Aiming"), lets the game suspend the ground check (flights),
// and reports body contacts, jumps, landings and melee hits through events and virtual hooks that game
// classes extend.
//
// Player controls (useInput): "Horizontal" / "Vertical" move relative to the camera, "Jump" jumps, "Aim" held
// switches the camera state to "Aiming" (the character then faces the camera's way; bound to the right mouse
// button unless something bound it already). Weapons are the ShooterManager's and MeleeManager's.
//
// Extending: derive from it (REFLECT with BASE(ThirdPersonController)) and override OnJumpStart, OnLanded,
// OnMeleeHit or OnBodyContact, or subscribe to the matching events; both run.
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/core.h"
#include "engine/physics/collision.h"
#include "engine/render/camera.h"
#include "packages/character/character_motor.h"
#include "packages/character/hit_record.h"
#include "packages/character/shooter_camera.h"

namespace pkg {

class ThirdPersonController : public engine::Component {
public:
    static constexpr const char* kDefaultState = "Default";
    static constexpr const char* kAimingState = "Aiming";

    // ---- scene set-up
    bool useInput = true;                    // read the player's controls; false for characters the AI walks
    engine::Ref<CharacterMotor> motor;       // empty: the motor on this object (added when missing)
    engine::Ref<engine::Camera> camera;      // player moves are relative to it; empty: the main camera
    engine::Ref<ShooterCamera> cameraRig;    // optional: its aim zoom follows the camera state
    engine::Ref<engine::Animator> animator;  // empty: the animator on this object or a child, if any
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    std::string jumpButton = "Jump";
    std::string aimButton = "Aim";
    bool aimWithButton = true;  // with useInput, holding aimButton is what sets "Aiming"

    // ---- moving
    // AI (and scripted) movement in world axes: x along +X, y along +Z, length 0..1 (1 runs, 0.5 walks). Kept
    // until changed; with useInput it adds to the player's stick.
    void SetMoveInput(engine::Vector2 input);
    engine::Vector2 moveInput() const { return aiInput_; }
    void Jump();
    // Starts a punch of the motor (the MeleeManager's weapon strikes go through MeleeManager::Attack).
    bool MeleeAttack(MeleeStrength strength);

    // ---- camera state: "Default" or "Aiming" (any other name is kept as given)
    const std::string& cameraState() const { return cameraState_; }
    void SetCameraState(const std::string& state);
    bool isAiming() const { return cameraState_ == kAimingState; }

    // ---- ground check
    bool isGrounded() const;  // false while the ground check is suspended
    // No ground check for `seconds` (a later call replaces the time left).
    void SuspendGroundCheck(float seconds);
    // Switches the ground check off until switched on again (while a flight lasts).
    void SetGroundCheckSuspended(bool suspended);
    bool groundCheckSuspended() const;

    // ---- what happened (events first, then the virtual hook)
    engine::Event<engine::Vector3> onJumpStart;                       // feet position
    engine::Event<engine::Vector3> onLanded;                          // feet position
    engine::Event<const HitRecord&, engine::GameObject&> onMeleeHit;  // a strike of ours touched a target
    engine::Event<const engine::Collision&> onBodyContact;            // the body started touching a collider

    // Called by the MeleeManager (and the motor's punches) for every target a strike touched.
    void ReportMeleeHit(const HitRecord& hit, engine::GameObject& target);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

protected:
    virtual void OnJumpStart(const engine::Vector3& /*feet*/) {}
    virtual void OnLanded(const engine::Vector3& /*feet*/) {}
    virtual void OnMeleeHit(const HitRecord& /*hit*/, engine::GameObject& /*target*/) {}
    virtual void OnBodyContact(const engine::Collision& /*collision*/) {}

private:
    void Subscribe();
    void Unsubscribe();
    engine::Vector3 PlayerInput() const;
    void UpdateAnimator();

    std::string cameraState_ = kDefaultState;
    engine::Vector2 aiInput_{0.0f};
    bool groundCheckOff_ = false;
    engine::Ref<CharacterMotor> subscribed_;
    engine::EventHandle jumpHandle_, landHandle_, hitHandle_;
};

REFLECT_OUT_OF_LINE(ThirdPersonController, FIELD(useInput), FIELD(motor), FIELD(camera), FIELD(cameraRig),
                    FIELD(animator), FIELD(horizontalAxis), FIELD(verticalAxis), FIELD(jumpButton),
                    FIELD(aimButton), FIELD(aimWithButton), OP(SetMoveInput), OP(Jump), OP(MeleeAttack),
                    OP(SetCameraState), OP(SuspendGroundCheck), OP(SetGroundCheckSuspended),
                    PROP_RO(cameraState, [](Self& c) { return c.cameraState(); }),
                    PROP_RO(isGrounded, [](Self& c) { return c.isGrounded(); }),
                    PROP_RO(isAiming, [](Self& c) { return c.isAiming(); }),
                    PROP(
                        suspendGroundCheck, [](Self& c) { return c.groundCheckSuspended(); },
                        [](Self& c, bool v) { c.SetGroundCheckSuspended(v); }))

}  // namespace pkg
