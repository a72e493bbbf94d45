// WebThrow: aim, throw, release and the end of the throw.
#include "game/traversal/web_throw.h"

#include "engine/core/stats.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "game/traversal/climbing.h"
#include "game/traversal/rope_manager.h"

using engine::Vector3;

// Runs one throw at a time as a small state machine held in isActive and released_. A button press
// in Update picks the aimed point, turns the robot and calls ShootWeb, which stops the robot and
// starts the clock. ThrowRopeHere then spawns the web, called either by the animation or by Update
// once the time limit passes. A short routine after the release calls CustomActionFinish, which
// gives the controls back and allows the next throw.
REFLECT_DEFINE(WebThrow)

namespace {

// The aim sees everything but the "Ignore Raycast" layer and the robot itself.
constexpr int kAimLayers = engine::LayerMask::kDefaultRaycastLayers & ~(1 << 8);
// s after the throw starts by which its release must have come; without the animation event the web
// leaves then, so a throw never hangs.
constexpr float kReleaseLimit = 1.0f;

}  // namespace

// Fills only the references the scene left empty, so a reference set by hand wins over the
// component found on the robot.
void WebThrow::Awake() {
    if (!throwerBody) throwerBody = GetComponent<engine::Rigidbody>();
    if (!TP_Input) TP_Input = GetComponent<pkg::CharacterInput>();
    if (!anim) anim = GetComponentInChildren<engine::Animator>();
    if (!manager) manager = GetComponent<RopeManager>();
    if (!climbing) climbing = GetComponent<Climbing>();
}

// A missing rope manager or climbing component does not block a throw, but a missing character
// input does, since the ground check needs it.
bool WebThrow::CanThrow() const {
    if (isActive) return false;
    if (RopeManager* rope = manager.get())
        if (rope->ropeState != RopeManager::RopeShootState::Default || rope->ropeIsActive) return false;
    if (climbing && climbing->startClimbing) return false;
    return TP_Input && TP_Input->isGrounded();
}

void WebThrow::Update() {
    // Checked before the button, so a throw that is still waiting is released even on frames
    // without a press. A throw begun at 12.0 s is released by the first update after 13.0 s.
    if (isActive && !released_ && static_cast<float>(engine::Time::time()) - throwStart_ > kReleaseLimit)
        ThrowRopeHere();
    if (!engine::Input::HasButton(webButtonName) || !engine::Input::GetButtonDown(webButtonName) ||
        !CanThrow())
        return;
    engine::Camera* cam = camera ? camera.get() : engine::Camera::main();
    if (!cam) return;
    const engine::Ray ray = cam->ViewportPointToRay(Vector3(0.5f, 0.5f, 0.0f));
    engine::RaycastHit hit;
    // A ray that hits nothing still gives a target: the point maxDistance along it, 40 m out by
    // default. Trigger volumes do not stop the aim.
    const Vector3 aimed = engine::Physics::Raycast(ray.origin, ray.direction, hit, maxDistance, kAimLayers,
                                                   engine::QueryTriggerInteraction::Ignore)
                              ? hit.point
                              : ray.origin + ray.direction * maxDistance;
    // Height is dropped so the robot turns only about the vertical and stays upright when aiming
    // up or down.
    const Vector3 flat(ray.direction.x, 0.0f, ray.direction.z);
    // Looking straight up or down leaves no heading to normalise, so below a length of 0.0001
    // (1e-8 squared) the robot keeps its facing.
    if (engine::SqrMagnitude(flat) > 1e-8f) {
        const engine::Quaternion q = engine::LookRotation(engine::Normalized(flat), engine::kVec3Up);
        if (throwerBody) throwerBody->SetRotation(q);
        transform()->SetRotation(q);
        if (TP_Input) TP_Input->RefreshFacing();
    }
    ShootWeb(aimed);
}

void WebThrow::OnDisable() {
    // Put away mid-throw: the throw is over (its routine stops with the object).
    if (isActive) CustomActionFinish();
}

// Does not ask CanThrow itself; Update does so before calling, and another caller has to do the
// same.
void WebThrow::ShootWeb(Vector3 target) {
    point = target;
    if (TP_Input) TP_Input->SetFistMode(false);
    if (throwerBody) throwerBody->SetVelocity(engine::kVec3Zero);
    if (anim) anim->SetTrigger("ThrowRopeHere");
    isActive = true;
    // Reset together with the start time, because Update and ThrowRopeHere use the pair to decide
    // whether this throw still owes a release.
    released_ = false;
    throwStart_ = static_cast<float>(engine::Time::time());
    if (TP_Input) TP_Input->StartCustomAction("WebTrigger");
}

void WebThrow::ThrowRopeHere() {
    // The animation event and the time limit can both arrive; the first one releases the web and
    // the second stops here, so a throw gives at most one web.
    if (!isActive || released_) return;
    released_ = true;
    engine::Transform* hand = webThrowPoint ? webThrowPoint.get() : transform();
    if (projectileTemplate) {
        engine::GameObject* web = engine::Instantiate(projectileTemplate, hand->position(), hand->rotation());
        if (web) {
            // Turns the web from the hand's rotation towards the aimed point, because the hand's
            // pose during the animation need not face it.
            web->transform()->LookAt(point);
            // The web never sticks to the hand that throws it.
            if (auto* own = GetComponent<engine::Collider>())
                for (engine::Collider* c : web->GetComponentsInChildren<engine::Collider>())
                    engine::Physics::IgnoreCollision(own, c);
            engine::Stats::Add("traversal.webs");
        }
    }
    // Started even when no web was spawned, so the throw still ends and the controls come back.
    StartRoutine(FinishAfterRelease());
}

engine::Routine WebThrow::FinishAfterRelease() {
    // Counted in real time, so slowed or paused game time does not lengthen the wait.
    co_await engine::WaitRealtime(0.4);
    CustomActionFinish();
}

void WebThrow::CustomActionFinish() {
    if (TP_Input) {
        TP_Input->FinishCustomAction();
        TP_Input->SetFistMode(true);
    }
    // Cleared even without a character input; until then CanThrow refuses every new throw.
    isActive = false;
}
