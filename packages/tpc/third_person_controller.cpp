// The third-person controller: player or AI moves on the motor, the camera state, the suspendable ground
// check and the contact, jump, landing and melee hooks.
#include "packages/tpc/third_person_controller.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/physics/collision.h"
#include "engine/render/camera.h"
#include "packages/character/shooter_camera.h"

namespace pkg {

using engine::Input;
using engine::Vector2;
using engine::Vector3;

void ThirdPersonController::Awake() {
    engine::InstallInput(engine::Engine::Current());
    // The aim button of the player's controls, unless the on-screen controls bound it already.
    if (aimButton == "Aim" && !Input::HasButton(aimButton))
        Input::BindButton(aimButton, {engine::KeyCode::Mouse1});
    // The motor has to be settled before Subscribe, which does nothing without one.
    if (!motor) motor = GetComponent<CharacterMotor>();
    if (!motor) motor = gameObject()->AddComponent<CharacterMotor>();
    Subscribe();
}

void ThirdPersonController::Start() {
    if (!animator) animator = GetComponentInChildren<engine::Animator>();
}

// Update sends a move every frame; once it stops running nothing would replace the last one, so a
// zero move is left behind. The motor subscriptions stay until OnDestroy.
void ThirdPersonController::OnDisable() {
    if (CharacterMotor* m = motor.get()) m->Move(engine::kVec3Zero);
}

void ThirdPersonController::OnDestroy() { Unsubscribe(); }

// Does nothing when already listening to this motor, so it can be called repeatedly without
// doubling the handlers. After a change of motor it first detaches from the old one, because the
// three handles belong to the motor kept in subscribed_.
void ThirdPersonController::Subscribe() {
    CharacterMotor* m = motor.get();
    if (!m || subscribed_.get() == m) return;
    Unsubscribe();
    subscribed_ = m;
    jumpHandle_ = m->onJumpStart.Add(this, [this](Vector3 feet) {
        onJumpStart(feet);
        OnJumpStart(feet);
    });
    landHandle_ = m->onLanded.Add(this, [this](Vector3 feet) {
        onLanded(feet);
        OnLanded(feet);
    });
    hitHandle_ = m->onMeleeHit.Add(
        this, [this](const HitRecord& hit, engine::GameObject& target) { ReportMeleeHit(hit, target); });
}

void ThirdPersonController::Unsubscribe() {
    // Works on subscribed_ and not on motor, which is a public field and may already point to
    // another motor.
    CharacterMotor* m = subscribed_.get();
    if (!m) return;
    m->onJumpStart -= jumpHandle_;
    m->onLanded -= landHandle_;
    m->onMeleeHit -= hitHandle_;
    subscribed_.reset();
}

// ---- commands -------------------------------------------------------------------------------------------

void ThirdPersonController::SetMoveInput(Vector2 input) {
    // A NaN or infinite component would survive the clamp and reach the motor, so the whole input
    // becomes zero. Finite input only loses excess length: (3, 4) becomes (0.6, 0.8).
    if (!std::isfinite(input.x) || !std::isfinite(input.y)) input = Vector2(0.0f);
    aiInput_ = engine::ClampMagnitude(input, 1.0f);
}

void ThirdPersonController::Jump() {
    if (CharacterMotor* m = motor.get()) m->Jump();
}

// False without a motor; otherwise the motor's own answer.
bool ThirdPersonController::MeleeAttack(MeleeStrength strength) {
    CharacterMotor* m = motor.get();
    return m && m->Attack(strength);
}

// An empty name means the default state. The rig's aiming flag is written only here, so a rig
// assigned later picks it up at the next call. With useInput and aimWithButton, Update calls this
// each frame and replaces a state set from elsewhere.
void ThirdPersonController::SetCameraState(const std::string& state) {
    cameraState_ = state.empty() ? std::string(kDefaultState) : state;
    if (ShooterCamera* rig = cameraRig.get()) rig->aiming = isAiming();
}

bool ThirdPersonController::isGrounded() const {
    const CharacterMotor* m = motor.get();
    return m && m->isGrounded() && !m->isGroundCheckSuspended();
}

void ThirdPersonController::SuspendGroundCheck(float seconds) {
    if (CharacterMotor* m = motor.get()) m->SuspendGroundCheck(seconds);
}

void ThirdPersonController::SetGroundCheckSuspended(bool suspended) {
    // The wish is remembered here as well as on the motor, so that Update can pass it on to a
    // motor assigned later.
    groundCheckOff_ = suspended;
    if (CharacterMotor* m = motor.get()) m->groundCheck = !suspended;
}

// True for either kind of suspension: the lasting switch kept here, or the motor's timed one.
bool ThirdPersonController::groundCheckSuspended() const {
    const CharacterMotor* m = motor.get();
    return groundCheckOff_ || (m && m->isGroundCheckSuspended());
}

void ThirdPersonController::ReportMeleeHit(const HitRecord& hit, engine::GameObject& target) {
    onMeleeHit(hit, target);
    OnMeleeHit(hit, target);
}

void ThirdPersonController::OnCollisionEnter(const engine::Collision& collision) {
    onBodyContact(collision);
    OnBodyContact(collision);
}

// ---- each frame -----------------------------------------------------------------------------------------

Vector3 ThirdPersonController::PlayerInput() const {
    const float h = Input::GetAxis(horizontalAxis);
    const float v = Input::GetAxis(verticalAxis);
    if (h == 0.0f && v == 0.0f) return engine::kVec3Zero;
    const engine::Camera* cam = camera ? camera.get() : engine::Camera::main();
    Vector3 forward = engine::kVec3Forward;
    if (cam) {
        const engine::Transform* t = cam->transform();
        forward = Vector3(t->forward().x, 0.0f, t->forward().z);
        // A camera looking straight down has almost no horizontal forward left to normalize. Its
        // up vector then points to the top of the screen along the ground and serves as forward.
        if (engine::SqrMagnitude(forward) < 1e-4f) forward = Vector3(t->up().x, 0.0f, t->up().z);
        forward = engine::Normalized(forward);
    }
    // Up cross forward gives the right-hand side: a forward of +Z yields +X.
    const Vector3 right = engine::Cross(engine::kVec3Up, forward);
    return right * h + forward * v;
}

void ThirdPersonController::Update() {
    CharacterMotor* m = motor.get();
    if (!m) return;
    // Catches a motor swapped at run time, so its events reach the hooks from this frame on.
    if (subscribed_.get() != m) Subscribe();
    // Only ever forces the check off. Turning it on again is left to
    // SetGroundCheckSuspended(false), so this line does not override a motor whose groundCheck was
    // cleared elsewhere.
    if (groundCheckOff_) m->groundCheck = false;

    Vector3 move(aiInput_.x, 0.0f, aiInput_.y);
    if (useInput) {
        move += PlayerInput();
        if (Input::GetButtonDown(jumpButton)) m->Jump();
        if (aimWithButton) SetCameraState(Input::GetButton(aimButton) ? kAimingState : kDefaultState);
    }
    // The clamp comes after adding both sources, so stick and AI input together cannot exceed full
    // speed, nor can a diagonal: h = v = 1 has length 1.41 and is cut to 1.
    m->Move(engine::ClampMagnitude(move, 1.0f));

    // Aiming: face where the camera looks, strafing.
    m->keepFacing = isAiming();
    if (isAiming()) {
        const engine::Camera* cam = camera ? camera.get() : engine::Camera::main();
        if (cam) m->FaceDirection(cam->transform()->forward());
    }
    UpdateAnimator();
}

// Each parameter is looked up before it is set, so an animator may define just some of them.
// Grounded uses this class's isGrounded(), which is false while the check is suspended, even if
// the motor still reports ground.
void ThirdPersonController::UpdateAnimator() {
    engine::Animator* a = animator.get();
    const CharacterMotor* m = motor.get();
    if (!a || !m) return;
    if (a->HasParameter("Speed")) a->SetFloat("Speed", m->planarSpeed());
    if (a->HasParameter("Grounded")) a->SetBool("Grounded", isGrounded());
    if (a->HasParameter("Aiming")) a->SetBool("Aiming", isAiming());
}

REFLECT_DEFINE(ThirdPersonController)

}  // namespace pkg
