// Climbing: moving on the wall, facing and pressing into it, the pull over the top and the end of a climb.
#include "game/traversal/climbing.h"

#include "engine/core/stats.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "packages/tween/shortcuts.h"

using engine::Vector3;

REFLECT_DEFINE(Climbing)

namespace {

// Touches the object only on a real change, because CheckClimbSensors can ask for the same state
// every frame of a climb.
void Show(const engine::Ref<engine::GameObject>& g, bool on) {
    if (engine::GameObject* o = g.get(); o && o->activeSelf() != on) o->SetActive(on);
}

}  // namespace

void Climbing::Awake() {
    if (!rb) rb = GetComponent<engine::Rigidbody>();
    if (!MainAnimator) MainAnimator = GetComponentInChildren<engine::Animator>();
    if (!TP_Input) TP_Input = GetComponent<pkg::CharacterInput>();
    if (!climbingSensors) climbingSensors = GetComponent<ClimbingSensors>();
}

void Climbing::OnDisable() {
    // Put away on the wall (a change of form): the robot comes back off it, upright and with its weight.
    if (startClimbing) EndClimb(true);
}

// For unit vectors the product is near 0 on an upright wall and 1 on a floor or, thanks to the
// absolute value, a ceiling; a smaller climbDotParameter accepts only steeper walls.
bool Climbing::IsClimbAngle(Vector3 normal) const {
    return std::fabs(engine::Dot(normal, UpDirection())) < climbDotParameter;
}

void Climbing::Update() {
    // Compares with the previous frame, so a climb counts once. EndClimb clears wasClimbing_ too,
    // so a new climb begun before the next Update is still counted.
    if (startClimbing && !wasClimbing_) engine::Stats::Add("traversal.climbs");
    wasClimbing_ = startClimbing;
    if (!startClimbing) return;
    CheckClimbSensors();
    if (!startClimbing) return;
    const float h = engine::Input::GetAxis("Horizontal");
    const float v = engine::Input::GetAxis("Vertical");
    if (engine::Animator* anim = MainAnimator.get()) {
        anim->SetFloat("ForwardClimbing", v);
        anim->SetFloat("StrafeDir", h);
    }
    // During the pull over the top the tween moves the body, and a step from here would work
    // against it.
    if (tweening) return;
    // Climbing down onto the ground steps off the wall.
    if (v < -0.1f && TP_Input && TP_Input->isGrounded()) {
        EndClimb(true);
        return;
    }
    const float step = climbSpeed * engine::Time::deltaTime();
    const engine::Transform* t = transform();
    // Moves along the body's own right and up, which FaceWall has lined up with the wall. A
    // climbSpeed of 2 with full upward input and 0.02 s gives 0.04 m up.
    const Vector3 to = t->position() + t->right() * (step * h) + t->up() * (step * v);
    if (rb)
        rb->SetPosition(to);
    else
        transform()->SetPosition(to);
}

void Climbing::CheckClimbSensors() {
    bool toTop = false;
    if (ClimbingSensors* sensors = climbingSensors.get()) {
        sensors->CheckWall(hasWall, toTop);
        if (ShowsButtons()) {
            Show(transformationButton, false);
            Show(jumpButton, false);
            Show(dropButton, true);
        }
    }
    // Pressing Space while rising on a wall holds back the pull, but only for the frame of the key
    // press.
    if (engine::Input::GetKeyDown(engine::KeyCode::Space) && hasWall && rb && rb->velocity().y > 0.0f) return;
    if (!toTop || tweening) return;
    // Set before the tween starts, so the following frames cannot start a second pull; EndClimb
    // clears it.
    tweening = true;
    engine::Transform* body = rb ? rb->transform() : transform();
    const Vector3 top = climbingSensors && climbingSensors->TopPoint
                            ? climbingSensors->TopPoint->localPosition()
                            : Vector3(0.0f, 1.6f, 0.0f);
    // The goal lies in the body's own frame, two thirds of a unit beyond the top point, so the
    // body lands past the edge: without a TopPoint it is (0, 1.6, 0.67).
    const Vector3 to = body->TransformPoint(top + Vector3(0.0f, 0.0f, 2.0f / 3.0f));
    engine::Ref<Climbing> self(this);
    pkg::MoveTo(body, to, 0.2f, [self] {
        Climbing* c = self.get();
        // The callback comes 0.2 s later, when the component may be gone or the climb already
        // ended, for example by OnDisable; either way nothing is left to finish.
        if (!c || !c->tweening) return;
        engine::Stats::Add("traversal.roof_pulls");
        c->EndAfterPull();
    });
}

void Climbing::JumpExitClimbing() { DropExit(); }

// Both variants hand back gravity and input; only a full end also stands the body upright and
// restores the buttons for walking.
void Climbing::EndClimb(bool full) {
    if (engine::Animator* anim = MainAnimator.get()) anim->SetTrigger("isClimbingEnd");
    tweening = false;
    startClimbing = false;
    wasClimbing_ = false;
    if (rb) rb->SetUseGravity(true);
    if (pkg::CharacterInput* input = TP_Input.get()) {
        input->FinishCustomAction();
        input->IgnoreAllInputExceptCamera(false);
        input->SetFistMode(true);
    }
    if (!full) return;
    // Only the heading survives: a body at pitch 20 and heading 90 ends up at (0, 90, 0).
    const float heading = transform()->eulerAngles().y;
    const engine::Quaternion upright = engine::Euler(0.0f, heading, 0.0f);
    transform()->SetLocalRotation(upright);
    if (rb) rb->SetRotation(transform()->rotation());
    if (pkg::CharacterInput* input = TP_Input.get()) input->RefreshFacing();
    Show(transformationButton, true);
    Show(jumpButton, true);
    Show(dropButton, false);
}

void Climbing::OnCollisionStay(const engine::Collision& collision) {
    if (startClimbing) FaceWall(collision);
}

void Climbing::FaceWall(const engine::Collision& collision) {
    // The sum starts afresh on each call, so contacts from an earlier one cannot turn the body.
    WallNormal = zeroVector;
    reverseTurn = false;
    for (const engine::ContactPoint& contact : collision.contacts) {
        const bool summed = engine::SqrMagnitude(WallNormal) > 0.0f;
        // Contacts are compared with the sum so far, and the first has nothing to compare with.
        // Two walls at a right angle give 0, below 0.8, which marks a corner.
        if (summed && engine::Dot(WallNormal, contact.normal) < 0.8f) reverseTurn = true;
        if (IsClimbAngle(contact.normal)) WallNormal = WallNormal + contact.normal;
    }
    if (engine::SqrMagnitude(WallNormal) > 0.0f && hasWall) {
        WallNormal = engine::Normalized(WallNormal);
        // The normals point out of the wall, so the body looks the opposite way; in a corner of
        // two equal contacts it faces halfway between them.
        const engine::Quaternion q = engine::LookRotation(-WallNormal, UpDirection());
        if (rb)
            rb->SetRotation(q);
        else
            transform()->SetRotation(q);
    }
}

void Climbing::OnAnimatorMove() {
    if (!startClimbing || !rb) return;
    const engine::Animator* anim = MainAnimator.get();
    Vector3 local = transform()->InverseTransformDirection(anim ? anim->velocity() : engine::kVec3Zero);
    // Only the forward part is replaced, pressing the body into the wall; sideways and upward
    // speed stay the animation's. In a corner the push is dropped.
    local.z = reverseTurn ? 0.0f : ClimbingForwardSpeed;
    rb->SetVelocity(transform()->TransformDirection(local));
}
