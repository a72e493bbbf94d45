// RopeManager: aim, shot, take-off, flight, arrival, cancel and the pull of a caught object.
#include "game/traversal/rope_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/stats.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "game/traversal/climbing.h"
#include "game/traversal/rope_pull.h"
#include "game/traversal/traversal_targets.h"
#include "game/traversal/web_throw.h"

using engine::GameObject;
using engine::Physics;
using engine::Vector3;

// Runs the rope as a state machine stepped once per Update. A counted press makes ShootRope cast a
// ray from the camera, store the hit in target and fork: a building leads through FlyStarting to
// Flying, anything else to DragStarting and one pull. ropeIsActive and ropeState say what is under
// way, and each ending clears them and restarts the cool-down. A flight can also end outside
// Update, when the motor reports a body contact. The stages lock the player's input, so a new way
// out of a stage has to release it or hand it on.
REFLECT_DEFINE(RopeManager)

namespace {

using State = RopeManager::RopeShootState;

constexpr float kMissReach = 30.0f;          // metres a missed rope reaches out
constexpr float kTakeOffFloorGrace = 0.25f;  // s after take-off in which the floor left behind is no contact
constexpr float kFlightLimit = 8.0f;         // s of flight after which the rope gives up (nothing in the way
                                             // stops a flight that long in the city)
// What can stand in the way of a flight: everything but the player, the ground, pickups, spawn slots and
// triggers' layers.
constexpr int kObstacleLayers = ~((1 << 2) | (1 << 8) | (1 << 13) | (1 << 14) | (1 << 15) | (1 << 16));

float Now() { return static_cast<float>(engine::Time::time()); }

Vector3 Flat(const Vector3& v) { return Vector3(v.x, 0.0f, v.z); }

// The tag may sit on any ancestor, so a collider on a child part counts as its building. Null
// gives false, which FlightContact treats like an obstacle.
bool TaggedBuilding(const engine::Collider* c) {
    if (!c) return false;
    for (engine::Transform* t = c->transform(); t; t = t->parent())
        if (t->gameObject()->CompareTag("Buildings")) return true;
    return false;
}

}  // namespace

// ---- set-up ---------------------------------------------------------------------------------------------

void RopeManager::Awake() {
    // References set beforehand win; the lookups only fill the empty ones.
    if (!rbody) rbody = GetComponent<engine::Rigidbody>();
    if (!MainAnimator) MainAnimator = GetComponentInChildren<engine::Animator>();
    if (!TP_Input) TP_Input = GetComponent<pkg::CharacterInput>();
    if (!climbing) climbing = GetComponent<Climbing>();
    motor_ = GetComponent<pkg::CharacterMotor>();
}

void RopeManager::Start() {
    // The lambda holds this, so the handle is kept for OnDestroy to unsubscribe with.
    if (pkg::CharacterMotor* m = motor_.get())
        contactHandle_ = m->onBodyContact.Add(
            this, [this](const engine::Collision& c, bool first) { OnContact(c, first); });
}

void RopeManager::OnDisable() {
    // The robot put away mid-move (a change of form): it comes back standing, with its weight and controls.
    if (!ropeIsActive && ropeState == State::Default) return;
    // Both flight stages have switched gravity off and hidden the form buttons, which
    // RopeFlyCancel undoes. A pull has only locked the input and drawn the rope, so the other
    // branch releases just those.
    if (ropeState == State::Flying || ropeState == State::FlyStarting) {
        RopeFlyCancel();
    } else {
        EndAction();
        if (rope) rope->Disable();
        if (pkg::CharacterInput* input = TP_Input.get()) {
            input->FinishCustomAction();
            input->IgnoreAllInputExceptCamera(false);
        }
    }
}

void RopeManager::OnDestroy() {
    if (pkg::CharacterMotor* m = motor_.get()) m->onBodyContact -= contactHandle_;
    // isFlying is static and outlives this component; left true, it would report a flight that no
    // longer exists.
    if (ropeState == State::Flying) isFlying = false;
}

// ---- values ---------------------------------------------------------------------------------------------

Vector3 RopeManager::targetDirection() const {
    const Vector3 from = rbody ? rbody->position() : transform()->position();
    const Vector3 d = target.point - from;
    // Closer than 0.01 mm there is no usable direction, and callers get zero. RopeFlyStart tests
    // for that before it turns the body or applies the impulse.
    return engine::SqrMagnitude(d) > 1e-10f ? engine::Normalized(d) : engine::kVec3Zero;
}

float RopeManager::targetDistance() const {
    const Vector3 from = rbody ? rbody->position() : transform()->position();
    return engine::Distance(target.point, from);
}

float RopeManager::ForceScale(float distance) { return RopeForceScale(distance); }

float RopeManager::AimLength(const Vector3& direction) const {
    // The dot product is the sine of the ray's elevation, so the cosine is its horizontal share.
    // With a reach of 100 m, a level ray is 100 m long and one 60 degrees up is 100 / 0.5 = 200 m.
    // The clamp keeps rounding from pushing asin out of its domain, and the 0.05 floor caps the
    // ray at 20 times the reach.
    const float up = std::clamp(engine::Dot(engine::Normalized(direction), engine::kVec3Up), -1.0f, 1.0f);
    // cos(asin(up)), kept off zero for a ray straight up or down.
    return maxRopeXZDistance / std::max(std::cos(std::asin(up)), 0.05f);
}

bool RopeManager::Grounded() const {
    if (pkg::CharacterInput* input = TP_Input.get()) return input->isGrounded();
    return motor_ && motor_->isGrounded();
}

bool RopeManager::Climbing_() const { return climbing && climbing->startClimbing; }

bool RopeManager::WebBusy() const { return web && web->isActive; }

bool RopeManager::AimRay(engine::Ray& ray, float& length) const {
    engine::Camera* cam = kivoCamera.get();
    if (!cam) cam = engine::Camera::main();
    // Without a camera ray and length stay unset, so callers must test the result before they use
    // them.
    if (!cam) return false;
    ray = cam->ViewportPointToRay(Vector3(0.5f, 0.5f, 0.0f));
    length = AimLength(ray.direction);
    return true;
}

// ---- every frame ----------------------------------------------------------------------------------------

void RopeManager::Update() {
    // The stage goes first so that AimTest sees this frame's outcome: after a hit the live button
    // goes at once, after a miss it can return in the same frame.
    HandleRopeStage();
    AimTest();
}

void RopeManager::AimTest() {
    if (!Grounded() || ropeIsActive || Climbing_() || WebBusy()) {
        HideShowButtons(false);
        return;
    }
    engine::Ray ray;
    float length = 0.0f;
    // Same ray, length, layers and trigger rule as in ShootRope, so the button lights up for
    // exactly what a shot would hit. Change the two together.
    bool hit = AimRay(ray, length) && Physics::Raycast(ray.origin, ray.direction, length, ropeRayLayer,
                                                       engine::QueryTriggerInteraction::Ignore);
    HideShowButtons(hit);
}

void RopeManager::HideShowButtons(bool val) {
    // AimTest calls this every frame; the activeSelf checks limit SetActive to real changes. The
    // dimmed button shows whenever the live one doesn't.
    if (GameObject* b = button.get(); b && b->activeSelf() != val) b->SetActive(val);
    if (GameObject* s = staticButton.get(); s && s->activeSelf() == val) s->SetActive(!val);
    if (GameObject* c = crosshair.get(); c && c->activeSelf() != val) c->SetActive(val);
}

void RopeManager::HandleRopeStage() {
    // ropeState is initialised to FlyStarting, so this also prepares the first shot: without it
    // the first press would enter RopeFlyStart with no target.
    if (!ropeIsActive) ropeState = State::Default;
    const float now = Now();
    const bool pressed =
        engine::Input::HasButton(ropeButtonName) && engine::Input::GetButtonDown(ropeButtonName);
    // While climbing or throwing a web the rope stays put; the press is not counted.
    bool counted = pressed && now - cooldownStartTime > cooldownTime && !Climbing_() && !WebBusy();
    if (counted) ropeIsActive = true;
    if (!counted && !ropeIsActive) return;
    // One stage runs per frame: the state ShootRope sets is first handled in the next Update.
    switch (ropeState) {
        case State::FlyStarting:
            RopeFlyStart();
            break;
        case State::DragStarting:
            Drag();
            break;
        case State::Flying:
            RopeFlying();
            break;
        case State::Default:
            if (counted) ShootRope();
            break;
    }
}

// ---- the shot -------------------------------------------------------------------------------------------

void RopeManager::ShootTartget() { ShootRope(); }

void RopeManager::RopeFlyReshoot() {
    // Both Begin stages return at once unless the state is Default.
    ropeState = State::Default;
    ShootRope();
}

void RopeManager::ShootRope() {
    engine::Ray ray;
    float length = 0.0f;
    if (!AimRay(ray, length)) {
        // The press is spent even without a camera: the action closes and the cool-down starts.
        EndAction();
        return;
    }
    // Face the shot.
    const Vector3 flat = Flat(ray.direction);
    // Only the heading is used, which keeps the robot upright. A view straight up or down has no
    // heading, and the old facing stays.
    if (engine::SqrMagnitude(flat) > 1e-8f) {
        const engine::Quaternion q = engine::LookRotation(engine::Normalized(flat), engine::kVec3Up);
        if (rbody)
            rbody->SetRotation(q);
        else
            transform()->SetRotation(q);
        transform()->SetRotation(q);
        if (TP_Input) TP_Input->RefreshFacing();
    }
    engine::RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, length, ropeRayLayer,
                          engine::QueryTriggerInteraction::Ignore)) {
        // A miss: the rope reaches out and comes back; the aim is back at once.
        if (Rope* r = rope.get())
            r->ShootFail(ray.direction, std::min(length, kMissReach), ropeExpandTime, ropeStaraighteningTime,
                         false);
        EndAction();
        return;
    }
    target = hit;
    targetCollider_ = hit.collider;
    // Flight and pull work with a point 1 m below the hit. The rope drawn to a building still ends
    // at the hit itself, and ObstacleBeforeTarget adds the metre back.
    target.point = hit.point - engine::kVec3Up;
    GameObject* struck = hit.collider->gameObject();
    if (TaggedBuilding(hit.collider)) {
        if (Rope* r = rope.get()) r->ShootTarget(hit.point, ropeExpandTime, ropeStaraighteningTime, false);
        BeginRopeFlyStage();
        return;
    }
    float raise = 0.0f;
    if (struck->CompareTag("TrafficCar") || struck->CompareTag("Police"))
        raise = 2.0f;
    else if (struck->CompareTag("Enemy") || struck->CompareTag("NPC"))
        raise = 1.0f;
    // The tags of the object that owns the collider count too (a car's body collider on a child).
    if (raise == 0.0f) {
        GameObject* owner = TargetOwner();
        if (owner && (owner->CompareTag("TrafficCar") || owner->CompareTag("Police")))
            raise = 2.0f;
        else if (owner && (owner->CompareTag("Enemy") || owner->CompareTag("NPC")))
            raise = 1.0f;
    }
    // The point is already 1 m low, so a raise of 1 holds the target exactly at the hit, 2 holds
    // it 1 m above, and 0 leaves it 1 m below. For a car at height 0 hit at 1.5 m, the offset's
    // height is 0.5 + 2 = 2.5. Drag later passes the same offset to Push.
    movingTargetOffset = target.point - struck->transform()->position() + engine::kVec3Up * raise;
    if (Rope* r = rope.get())
        r->ShootMovingTarget(struck->transform(), movingTargetOffset, ropeExpandTime, ropeStaraighteningTime,
                             false);
    BeginDragStage();
}

// ---- the flight -----------------------------------------------------------------------------------------

void RopeManager::BeginRopeFlyStage() {
    if (ropeState != State::Default) return;
    HideShowButtons(false);
    if (GameObject* t = transformationButton.get()) t->SetActive(false);
    ropeState = State::FlyStarting;
    ActivateFist(false);
    if (rbody) {
        // Gravity stays off until LandOnTop or RopeFlyCancel restores it.
        rbody->SetUseGravity(false);
        rbody->SetVelocity(engine::kVec3Zero);  // plant the feet for the shot
    }
    startTime = Now();
    if (Rope* r = rope.get())
        if (auto* sound = r->GetComponent<engine::AudioSource>()) sound->Play();
    if (pkg::CharacterInput* input = TP_Input.get()) {
        input->IgnoreAllInputExceptCamera(true);
        input->StartCustomAction("RopeFlyingStart");
    }
    if (MainAnimator) MainAnimator->SetBool("RopeFlying", true);
    // Tested once, at the shot. RopeFlyStart acts on it only after flyStartDelay, so a blocked
    // shot still shows the rope going out.
    hasWall = ObstacleBeforeTarget();
}

bool RopeManager::ObstacleBeforeTarget() const {
    if (!rbody) return false;
    // The ray runs from chest height to the original hit point and stops 0.6 m short, so that
    // things right at the hit don't count: over 20 m it checks 19.4 m. Only the nearest hit is
    // judged, and a building there is no obstacle.
    const Vector3 from = rbody->position() + engine::kVec3Up * 1.2f;
    const Vector3 to = target.point + engine::kVec3Up;
    const Vector3 d = to - from;
    const float length = engine::Magnitude(d);
    if (length < 1.0f) return false;
    engine::RaycastHit hit;
    if (!Physics::Raycast(from, d / length, hit, length - 0.6f, kObstacleLayers,
                          engine::QueryTriggerInteraction::Ignore))
        return false;
    return hit.collider != targetCollider_.get() && !TaggedBuilding(hit.collider);
}

void RopeManager::RopeFlyStart() {
    if (Now() - startTime > flyStartDelay) {
        if (hasWall) {
            // Something stands in the way: the rope lets go and the robot stays where it is.
            RopeFlyCancel();
            if (Rope* r = rope.get()) r->Decrease();
        } else {
            if (rbody) rbody->SetVelocity(engine::kVec3Zero);
            velocity = engine::kVec3Zero;
            isFlying = true;
            const Vector3 dir = targetDirection();
            if (rbody && engine::SqrMagnitude(dir) > 0.0f) {
                rbody->SetRotation(engine::LookRotation(dir, engine::kVec3Up));
                // The impulse only carries the robot until the next Update, where RopeFlying sets
                // the velocity outright.
                rbody->AddForce(dir * ropeStartForce, engine::ForceMode::Impulse);
            }
            // Off for the whole flight; RopeFlyFinish and RopeFlyCancel both switch it back on.
            SetGroundCheck(false);
            takeOffTime_ = Now();
            ropeState = State::Flying;
            engine::Stats::Add("traversal.flights");
        }
    }
    // Reset on each waiting frame and on take-off, so the flight clock starts from zero.
    ropeFlyTime = 0.0f;
}

void RopeManager::RopeFlying() {
    ropeFlyTime += engine::Time::fixedDeltaTime();
    if (!rbody) {
        RopeFlyCancel();
        return;
    }
    const Vector3 to = target.point - rbody->position();
    if (engine::SqrMagnitude(to) > 1e-8f) rbody->SetRotation(engine::LookRotation(to, engine::kVec3Up));
    const float dt = engine::Time::deltaTime();
    // The speed scales with frame time: at 0.02 s a frame it is 1250 * 0.02 = 25 m/s. Once the
    // flight clock passes 1 it also multiplies the speed, so at 2 it is 50 m/s.
    Vector3 v = targetDirection() * (ropeForce * dt);
    if (ropeFlyTime > 1.0f) v = v * ropeFlyTime;
    velocity = v;
    rbody->SetVelocity(v);
    if (hasWall || Now() - takeOffTime_ > kFlightLimit) {
        RopeFlyCancel();
    } else if (targetDistance() < engine::Magnitude(rbody->velocity()) * dt * 10.0f) {
        // Arrival counts from ten frames of travel away: at 25 m/s and 0.02 s that is 5 m.
        // RopeFlyFinish then places the robot directly.
        RopeFlyFinish();
    }
}

void RopeManager::OnContact(const engine::Collision& collision, bool first) {
    // Touches outside the Flying state, such as those while waiting for take-off, are ignored.
    if (!first || ropeState != State::Flying || collision.contacts.empty()) return;
    FlightContact(collision.contacts.front(), collision.collider);
}

// A contact ends the flight early, as an arrival on a building and as a cancel on anything else.
// During the grace time only surfaces facing within 60 degrees of straight up are skipped; a wall
// touched then still counts.
void RopeManager::FlightContact(const engine::ContactPoint& contact, engine::Collider* other) {
    // The floor the robot just left is no contact.
    if (Now() - takeOffTime_ < kTakeOffFloorGrace && contact.normal.y > 0.5f) return;
    // Replaces the aimed point and normal, because RopeFlyFinish places the robot by them and
    // picks climbing or landing from the normal.
    target.point = contact.point;
    target.normal = contact.normal;
    if (TaggedBuilding(other)) {
        // Keep the feet where they are: the contact is somewhere on the capsule.
        if (rbody && contact.normal.y < 0.7f) target.point.y = rbody->position().y;
        RopeFlyFinish();
    } else {
        RopeFlyCancel();
    }
}

void RopeManager::RopeFlyFinish() {
    if (rbody) rbody->SetVelocity(engine::kVec3Zero);
    ropeState = State::Default;
    if (MainAnimator) MainAnimator->SetBool("RopeFlying", false);
    SetGroundCheck(true);
    // Above 0.7 the surface tilts less than about 45 degrees from level, which is taken as a top
    // to stand on.
    if (target.normal.y > 0.7f) {
        LandOnTop();
        return;
    }
    // On a wall, gravity, input and fist mode stay as the flight left them, and control passes to
    // Climbing.
    if (Climbing* c = climbing.get()) c->startClimbing = true;
    if (MainAnimator) MainAnimator->Play("FreeClimb");
    isFlying = false;
    ropeIsActive = false;
    cooldownStartTime = Now();
    // The robot faces into the wall. A surface facing straight down has no horizontal normal, so
    // the current heading is used, then world forward.
    Vector3 facing = Flat(-target.normal);
    if (engine::SqrMagnitude(facing) < 1e-6f) facing = Flat(transform()->forward());
    if (engine::SqrMagnitude(facing) < 1e-6f) facing = engine::kVec3Forward;
    // Half a metre off the surface: a wall at x = 10 with normal (-1, 0, 0) puts the robot at x =
    // 9.5, facing +x.
    const Vector3 at = target.point + target.normal * 0.5f;
    const engine::Quaternion q = engine::LookRotation(engine::Normalized(facing), engine::kVec3Up);
    if (rbody) {
        rbody->SetVelocity(engine::kVec3Zero);
        rbody->SetPosition(at);
        rbody->SetRotation(q);
    }
    transform()->SetPositionAndRotation(at, q);
    if (Rope* r = rope.get()) r->Disable();
}

void RopeManager::LandOnTop() {
    // A roof top: the robot stands on it, upright, with its weight and controls back.
    isFlying = false;
    ropeIsActive = false;
    cooldownStartTime = Now();
    const Vector3 at = target.point + engine::kVec3Up * 0.05f;
    // The flight pitched the robot along the rope, so only the heading is kept. Its velocity was
    // already zeroed by RopeFlyFinish.
    Vector3 facing = Flat(transform()->forward());
    if (engine::SqrMagnitude(facing) < 1e-6f) facing = engine::kVec3Forward;
    const engine::Quaternion q = engine::LookRotation(engine::Normalized(facing), engine::kVec3Up);
    if (rbody) {
        rbody->SetPosition(at);
        rbody->SetRotation(q);
        rbody->SetUseGravity(true);
    }
    transform()->SetPositionAndRotation(at, q);
    if (Rope* r = rope.get()) r->Disable();
    ActivateFist(true);
    if (pkg::CharacterInput* input = TP_Input.get()) {
        input->FinishCustomAction();
        input->IgnoreAllInputExceptCamera(false);
    }
    if (GameObject* t = transformationButton.get()) t->SetActive(true);
}

// Serves before take-off as well as in flight. The velocity is left alone, so a robot cancelled in
// mid-air keeps its momentum.
void RopeManager::RopeFlyCancel() {
    const Vector3 flat = Flat(transform()->forward());
    if (engine::SqrMagnitude(flat) > 1e-8f) {
        const engine::Quaternion q = engine::LookRotation(engine::Normalized(flat), engine::kVec3Up);
        if (rbody) rbody->SetRotation(q);
        transform()->SetRotation(q);
    }
    isFlying = false;
    if (MainAnimator) MainAnimator->SetBool("RopeFlying", false);
    ActivateFist(true);
    ropeState = State::Default;
    ropeIsActive = false;
    cooldownStartTime = Now();
    if (Rope* r = rope.get()) r->Disable();
    // The robot falls from where the flight ended.
    if (rbody) rbody->SetUseGravity(true);
    SetGroundCheck(true);
    if (pkg::CharacterInput* input = TP_Input.get()) {
        input->FinishCustomAction();
        input->IgnoreAllInputExceptCamera(false);
    }
    if (GameObject* t = transformationButton.get()) t->SetActive(true);
}

void RopeManager::SetGroundCheck(bool on) {
    if (pkg::CharacterMotor* m = motor_.get()) m->groundCheck = on;
}

// ---- the pull -------------------------------------------------------------------------------------------

void RopeManager::BeginDragStage() {
    // Unlike the flight, this stage leaves gravity and velocity alone; only the input is locked
    // until Drag releases it.
    if (ropeState != State::Default) return;
    HideShowButtons(false);
    startTime = Now();
    ropeState = State::DragStarting;
    if (pkg::CharacterInput* input = TP_Input.get()) {
        input->IgnoreAllInputExceptCamera(true);
        input->StartCustomAction("RopeDrag");
    }
    if (Rope* r = rope.get())
        if (auto* sound = r->GetComponent<engine::AudioSource>()) sound->Play();
}

GameObject* RopeManager::TargetOwner() const {
    engine::Collider* c = targetCollider_.get();
    if (!c) return nullptr;
    // The body's object is preferred, because Drag reads the tag and the Rigidbody from it, while
    // the collider may be on a child.
    if (engine::Rigidbody* body = c->attachedRigidbody()) return body->gameObject();
    return c->gameObject();
}

void RopeManager::Drag() {
    if (Now() - startTime <= dragDelay) return;
    if (Rope* r = rope.get()) {
        r->startTime = Now();
        r->state = Rope::State::dragDecreasing;
    }
    // The action is closed before the target is looked up, so the cool-down starts even if the
    // target has vanished meanwhile.
    ropeState = State::Default;
    ropeIsActive = false;
    cooldownStartTime = Now();
    if (GameObject* owner = TargetOwner()) {
        engine::Rigidbody* body = owner->GetComponent<engine::Rigidbody>();
        // Read before the kill and the push, so the score gets the place where the target was
        // caught.
        const Vector3 at = owner->transform()->position();
        if (owner->CompareTag("TrafficCar")) {
            traversal::Score("10+", 10, at);
            if (body) Push(body, 1.5f, 1.0f, movingTargetOffset);
        } else if (owner->CompareTag("Enemy")) {
            traversal::RopeKillEnemy(owner);
            if (body) Push(body, 3.5f, 1.5f, movingTargetOffset);
        } else if (owner->CompareTag("NPC")) {
            // For a pedestrian the body to push is the one this call returns, not the owner's own.
            // Null means neither score nor push.
            if (engine::Rigidbody* victim = traversal::RopeKillPedestrian(owner)) {
                traversal::Score("20+", 20, at);
                Push(victim, 3.5f, 1.5f, movingTargetOffset);
            }
        }
        // Anything else, police cars included, is caught and let go.
    }
    // Outside the target check, so the input lock ends even when nothing was left to pull.
    if (pkg::CharacterInput* input = TP_Input.get()) {
        input->FinishCustomAction();
        input->IgnoreAllInputExceptCamera(false);
    }
}

void RopeManager::Push(engine::Rigidbody* body, float directionMultiplier, float upMultiplier,
                       Vector3 offset) {
    if (!body) return;
    // Direction and distance use the point stored at the shot, even if the target has moved during
    // dragDelay.
    RopePush(body, targetDirection(), targetDistance(), dragVerticalSpeedComponent, directionMultiplier,
             upMultiplier, offset);
    engine::Stats::Add("traversal.drags");
}

void RopeManager::ActivateFist(bool val) {
    if (pkg::CharacterInput* input = TP_Input.get()) input->SetFistMode(val);
}

void RopeManager::EndAction() {
    // Resets the bookkeeping only. A caller that ends a stage with locked input has to release it
    // itself, as OnDisable does.
    ropeIsActive = false;
    ropeState = State::Default;
    cooldownStartTime = Now();
}
