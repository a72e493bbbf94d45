// The player's controls on the robot: camera-relative moves, jumps and punches, custom actions, the input
// switches and the animator parameters.
#include "packages/character/character_input.h"

#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "packages/character/character_health.h"

namespace pkg {

using engine::Input;
using engine::Vector3;

void CharacterInput::Awake() {
    engine::InstallInput(engine::Engine::Current());
    BindDefaultControls();
    // A motor assigned in the scene wins, then one on this object, then a new one. This is settled
    // in Awake so that Subscribe, called from Start, has a motor to listen to.
    if (!motor) motor = GetComponent<CharacterMotor>();
    if (!motor) motor = gameObject()->AddComponent<CharacterMotor>();
}

void CharacterInput::Start() {
    if (!animator) animator = GetComponentInChildren<engine::Animator>();
    health_ = GetComponent<CharacterHealth>();
    Subscribe();
}

void CharacterInput::OnDisable() {
    // The motor keeps its last wanted speed until the next Move. With Update no longer running,
    // the robot would walk on without this zero.
    if (CharacterMotor* m = motor.get()) m->Move(engine::kVec3Zero);
}

void CharacterInput::OnDestroy() { Unsubscribe(); }

void CharacterInput::BindDefaultControls() {
    // The keys are bound only under the default name. A field changed to another button name is
    // left to whoever binds that name.
    if (!Input::HasButton(strongPunchButton) && strongPunchButton == "StrongPunch")
        Input::BindButton(strongPunchButton, {engine::KeyCode::F, engine::KeyCode::Mouse2});
    if (!Input::HasButton(walkButton) && walkButton == "Walk")
        Input::BindButton(walkButton, {engine::KeyCode::LeftAlt});
}

void CharacterInput::Subscribe() {
    CharacterMotor* m = motor.get();
    // Update calls this whenever the motor differs from the subscribed one. Handlers leave the old
    // motor before joining the new one, otherwise both would fire the animator's triggers.
    if (!m || subscribed_.get() == m) return;
    Unsubscribe();
    subscribed_ = m;
    jumpHandle_ = m->onJumpStart.Add(this, [this](Vector3) { SetAnimatorTrigger("Jump"); });
    landHandle_ = m->onLanded.Add(this, [this](Vector3) { SetAnimatorTrigger("Land"); });
    attackHandle_ = m->onMeleeAttack.Add(this, [this](MeleeStrength s) {
        engine::Animator* a = animator.get();
        if (!a) return;
        // SetAnimatorTrigger has no second choice, so the lookup is done here: the trigger for
        // this strength first, then the shared "Punch".
        const std::string name = s == MeleeStrength::Strong ? "StrongPunch" : "WeakPunch";
        if (a->HasParameter(name))
            a->SetTrigger(name);
        else if (a->HasParameter("Punch"))
            a->SetTrigger("Punch");
    });
}

void CharacterInput::Unsubscribe() {
    // Works on subscribed_ and not on motor, because motor may have been reassigned since the
    // handlers were added and the handles belong to the old one.
    CharacterMotor* m = subscribed_.get();
    if (!m) return;
    m->onJumpStart -= jumpHandle_;
    m->onLanded -= landHandle_;
    m->onMeleeAttack -= attackHandle_;
    subscribed_.reset();
}

// ---- custom actions and switches ------------------------------------------------------------------------

void CharacterInput::StartCustomAction(const std::string& actionName) {
    if (actionName.empty()) {
        engine::Debug::LogError("CharacterInput on '{}': StartCustomAction needs an action name", name());
        return;
    }
    // Starting over a running action just overwrites the name: onCustomActionFinished is not
    // raised for the replaced one, and the motor stays suspended.
    customAction_ = actionName;
    if (CharacterMotor* m = motor.get()) {
        // Update sends no moves during a custom action, so the input from before it would still be
        // stored in the motor when it resumes. Clearing it here prevents a lurch in the old
        // direction.
        m->Move(engine::kVec3Zero);
        m->SetSuspended(true);
    }
    if (engine::Animator* a = animator.get()) {
        SetAnimatorBool("CustomAction", true);
        if (a->HasState(0, actionName)) a->CrossFadeInFixedTime(actionName, customActionFade, 0);
    }
    onCustomActionStarted(actionName);
}

void CharacterInput::FinishCustomAction() {
    if (customAction_.empty()) return;
    // The name is copied because the animator test and the event below still need it. Clearing the
    // member first lets a handler of onCustomActionFinished see no action under way, and start the
    // next one.
    const std::string finished = customAction_;
    customAction_.clear();
    if (CharacterMotor* m = motor.get()) {
        m->SetSuspended(false);
        // SetSuspended(false) refreshes the facing only when the motor was suspended. This call
        // covers a motor that game code had already resumed.
        m->RefreshFacing();
    }
    if (engine::Animator* a = animator.get()) {
        SetAnimatorBool("CustomAction", false);
        const auto& controller = a->runtimeAnimatorController();
        // The fade home happens only while layer 0 is still in the action's state. If the
        // controller has moved on by its own transition, that state is left to play.
        if (controller && !controller->layers.empty() && a->GetCurrentAnimatorStateInfo(0).IsName(finished)) {
            const std::string& home = controller->layers.front().defaultState;
            if (!home.empty() && home != finished) a->CrossFadeInFixedTime(home, customActionFade, 0);
        }
    }
    onCustomActionFinished(finished);
}

// Update also sends a zero move while input is ignored; the call here makes the stop take effect
// without waiting for the next frame.
void CharacterInput::IgnoreAllInputExceptCamera(bool ignore) {
    ignoreInput_ = ignore;
    if (ignore)
        if (CharacterMotor* m = motor.get()) m->Move(engine::kVec3Zero);
}

void CharacterInput::SetFistMode(bool on) {
    fistMode_ = on;
    SetAnimatorBool("FistMode", on);
}

void CharacterInput::RefreshFacing() {
    if (CharacterMotor* m = motor.get()) m->RefreshFacing();
}

bool CharacterInput::isGrounded() const {
    const CharacterMotor* m = motor.get();
    return m && m->isGrounded();
}

bool CharacterInput::controlsBlocked() const {
    const CharacterHealth* h = health_.get();
    // Without a CharacterHealth on the object, death never blocks the controls.
    return ignoreInput_ || !customAction_.empty() || (h && h->isDead());
}

// ---- each frame -----------------------------------------------------------------------------------------

Vector3 CharacterInput::CameraRelative(float horizontal, float vertical) const {
    const engine::Camera* cam = camera ? camera.get() : engine::Camera::main();
    Vector3 forward = engine::kVec3Forward, right = engine::kVec3Right;
    if (cam) {
        const engine::Transform* t = cam->transform();
        // Dropping the height and normalizing makes the pace independent of the camera's pitch. A
        // camera looking 60 degrees down along +Z has forward (0, -0.87, 0.5), which flattens to
        // (0, 0, 0.5) and becomes (0, 0, 1).
        forward = Vector3(t->forward().x, 0.0f, t->forward().z);
        // Looking straight down: the top of the screen is "forward".
        if (engine::SqrMagnitude(forward) < 1e-4f) forward = Vector3(t->up().x, 0.0f, t->up().z);
        forward = engine::Normalized(forward);
        right = engine::Cross(engine::kVec3Up, forward);
    }
    // Full tilt on both axes would have length 1.41 and is cut to 1. Shorter inputs keep their
    // length, since the motor derives walking or running from it.
    return engine::ClampMagnitude(right * horizontal + forward * vertical, 1.0f);
}

void CharacterInput::Update() {
    CharacterMotor* m = motor.get();
    if (!m) return;
    // Follows a motor that was assigned after Start.
    if (subscribed_.get() != m) Subscribe();
    if (!controlsBlocked()) {
        const float h = Input::GetAxis(horizontalAxis);
        const float v = Input::GetAxis(verticalAxis);
        m->Move(CameraRelative(h, v), Input::GetButton(walkButton));
        if (Input::GetButtonDown(jumpButton)) m->Jump();
        if (fistMode_) {
            if (Input::GetButtonDown(weakPunchButton))
                m->Attack(MeleeStrength::Weak);
            else if (Input::GetButtonDown(strongPunchButton))
                m->Attack(MeleeStrength::Strong);
        }
    } else if (customAction_.empty()) {
        // Reached when input is ignored or the robot is dead. During a custom action no move is
        // sent, as the game drives the body then.
        m->Move(engine::kVec3Zero);
    }
    // Runs with blocked controls too, so "Dead", "Grounded" and the speeds stay current.
    UpdateAnimator();
}

void CharacterInput::UpdateAnimator() {
    engine::Animator* a = animator.get();
    const CharacterMotor* m = motor.get();
    if (!a || !m) return;
    if (a->HasParameter("Speed")) a->SetFloat("Speed", m->planarSpeed());
    if (a->HasParameter("VerticalSpeed")) a->SetFloat("VerticalSpeed", m->velocity().y);
    SetAnimatorBool("Grounded", m->isGrounded());
    SetAnimatorBool("Sprint", m->isSprinting());
    SetAnimatorBool("FistMode", fistMode_);
    const CharacterHealth* h = health_.get();
    SetAnimatorBool("Dead", h && h->isDead());
}

void CharacterInput::SetAnimatorBool(const std::string& param, bool value) {
    engine::Animator* a = animator.get();
    if (a && a->HasParameter(param)) a->SetBool(param, value);
}

void CharacterInput::SetAnimatorTrigger(const std::string& param) {
    engine::Animator* a = animator.get();
    if (a && a->HasParameter(param)) a->SetTrigger(param);
}

REFLECT_DEFINE(CharacterInput)

}  // namespace pkg
