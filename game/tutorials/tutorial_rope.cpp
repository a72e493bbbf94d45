// TutorialRope: the shot, take-off, flight, arrival, cancel and the pull of a caught object.
#include "game/tutorials/tutorial_rope.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/stats.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "game/traversal/rope_pull.h"
#include "game/traversal/traversal_targets.h"
#include "game/tutorials/tutorial_climbing.h"
#include "game/ui/text_popup_controller.h"

using engine::GameObject;
using engine::Physics;
using engine::Vector3;

// Runs the rope as a state machine stepped once a frame by HandleRopeStage. ShootRope casts the
// aim ray, stores the target and enters one of two paths: BeginRopeFlyStage, RopeFlyStart and
// RopeFlying for a building, or BeginDragStage and Drag for a movable object. A flight ends in
// RopeFlyFinish or RopeFlyCancel, called from the frame step or from OnContact, which the
// character motor raises. Each ending puts ropeState back to Default, clears ropeIsActive and
// restarts the cool-down. The begin stages lock the controls, so each path has to hand them on or
// give them back.
REFLECT_DEFINE(TutorialRope)

namespace {

using State = TutorialRope::RopeShootState;

constexpr float kTakeOffFloorGrace = 0.25f;  // s after take-off in which the floor left behind is no contact
constexpr float kFlightLimit = 8.0f;         // s of flight after which the rope gives up

float Now() { return static_cast<float>(engine::Time::time()); }

Vector3 Flat(const Vector3& v) { return Vector3(v.x, 0.0f, v.z); }

// Looks at the collider's object and all its parents, so a tag on a building's root also covers
// the colliders of its parts.
bool Tagged(const engine::Collider* c, const char* tag) {
    if (!c) return false;
    for (engine::Transform* t = c->transform(); t; t = t->parent())
        if (t->gameObject()->CompareTag(tag)) return true;
    return false;
}

void Popup(const char* text, const Vector3& at) {
    if (TextPopupController* popups = TextPopupController::Instance()) popups->CreatePopup(at, text);
}

}  // namespace

// ---- set-up ---------------------------------------------------------------------------------------------

GameObject* TutorialRope::Hero() const {
    // The object that is turned and moved is the body's, else the input's, else the rope's own.
    // The cast is needed because a const method gets a const gameObject().
    if (rbody) return rbody->gameObject();
    if (TP_Input) return TP_Input->gameObject();
    return const_cast<GameObject*>(gameObject());
}

void TutorialRope::Awake() {
    // The rope may sit on an object of its own under the robot: the robot's parts are found upwards.
    if (!rbody) rbody = GetComponentInParent<engine::Rigidbody>();
    if (!TP_Input) TP_Input = GetComponentInParent<pkg::CharacterInput>();
    if (!MainAnimator) {
        // Hero() reads rbody and TP_Input, so both are looked up before this point.
        GameObject* hero = Hero();
        MainAnimator = hero ? hero->GetComponentInChildren<engine::Animator>() : nullptr;
    }
    if (!climbing) climbing = GameObject::FindObjectOfType<TutorialClimbing>();
    if (GameObject* hero = Hero()) motor_ = hero->GetComponent<pkg::CharacterMotor>();
}

void TutorialRope::Start() {
    ropeState = State::Default;
    if (pkg::CharacterMotor* m = motor_.get())
        contactHandle_ = m->onBodyContact.Add(
            this, [this](const engine::Collision& c, bool first) { OnContact(c, first); });
}

void TutorialRope::OnDisable() {
    // Put away mid-move: the robot comes back standing, with its weight and controls.
    if (ropeState == State::Flying || ropeState == State::FlyStarting) {
        // A flight has changed gravity, ground check, fists and animation, and the cancel restores
        // them all.
        RopeFlyCancel();
    } else if (ropeState == State::DragStarting) {
        // The pull's wait has only locked the controls and shown the rope, so only these are
        // undone.
        ropeState = State::Default;
        ropeIsActive = false;
        if (rope) rope->Disable();
        GiveControlsBack();
    }
}

void TutorialRope::OnDestroy() {
    if (pkg::CharacterMotor* m = motor_.get()) m->onBodyContact -= contactHandle_;
    // The flag is static and would outlive this component, so a flight cut short by destruction
    // clears it here.
    if (ropeState == State::Flying) isFlying = false;
}

// ---- values ---------------------------------------------------------------------------------------------

Vector3 TutorialRope::targetDirection() const {
    const Vector3 from = rbody ? rbody->position() : transform()->position();
    const Vector3 d = target.point - from;
    // Zero when the body is within 0.00001 m of the target, where no direction can be worked out;
    // RopeFlyStart tests for this before it turns or pushes the body.
    return engine::SqrMagnitude(d) > 1e-10f ? engine::Normalized(d) : engine::kVec3Zero;
}

float TutorialRope::targetDistance() const {
    const Vector3 from = rbody ? rbody->position() : transform()->position();
    return engine::Distance(target.point, from);
}

float TutorialRope::ForceScale(float distance) { return RopeForceScale(distance); }

bool TutorialRope::IsClimbAngle(Vector3 normal) const {
    if (const TutorialClimbing* c = climbing.get()) return c->IsClimbAngle(normal);
    // Without a climbing component a surface counts as a wall when its normal is less than 30
    // degrees off the horizontal: a vertical wall gives 0 and passes, a 45 degree slope gives
    // about 0.71 and does not.
    return std::fabs(engine::Dot(normal, engine::kVec3Up)) < 0.5f;
}

float TutorialRope::AimLength(const Vector3& direction) const {
    // Rounding can push the dot product just past 1, for which asin has no answer, hence the
    // clamp.
    const float up = std::clamp(engine::Dot(engine::Normalized(direction), engine::kVec3Up), -1.0f, 1.0f);
    // Stretches the ray so that its horizontal part stays at maxRopeXZDistance. With 100 m, a
    // level ray is 100 m long and one 60 degrees up is 200 m (cosine 0.5); the 0.05 floor stops a
    // vertical ray at 2000 m instead of dividing by nearly zero.
    return maxRopeXZDistance / std::max(std::cos(std::asin(up)), 0.05f);
}

bool TutorialRope::AimRay(engine::Ray& ray, float& length) const {
    engine::Camera* cam = kivoCamera.get();
    if (!cam) cam = engine::Camera::main();
    if (!cam) return false;
    ray = cam->ViewportPointToRay(Vector3(0.5f, 0.5f, 0.0f));
    length = AimLength(ray.direction);
    return true;
}

bool TutorialRope::CastAim(const engine::Ray& ray, float length, engine::RaycastHit& hit) const {
    // The default layers, less the robot itself (the view looks over its shoulder) and triggers.
    const GameObject* hero = Hero();
    // At most 8 hits are looked at, the robot's own colliders among them.
    engine::RaycastHit hits[8];
    const int count =
        Physics::RaycastNonAlloc(ray.origin, ray.direction, hits, 8, length, Physics::kDefaultRaycastLayers,
                                 engine::QueryTriggerInteraction::Ignore);
    bool found = false;
    for (int i = 0; i < count; ++i) {
        // A hit is the robot's own when any object from the collider upwards is the hero.
        bool own = false;
        for (const engine::Transform* t = hits[i].collider ? hits[i].collider->transform() : nullptr; t;
             t = t->parent())
            if (t->gameObject() == hero) own = true;
        // Keeps the nearest foreign hit whatever order the hits come in. `found` is tested first
        // because hit.distance means nothing until one hit has been stored.
        if (own || (found && hits[i].distance >= hit.distance)) continue;
        hit = hits[i];
        found = true;
    }
    return found;
}

void TutorialRope::RefreshFacing() {
    if (pkg::CharacterInput* input = TP_Input.get()) input->RefreshFacing();
}

void TutorialRope::GiveControlsBack() {
    if (pkg::CharacterInput* input = TP_Input.get()) {
        input->FinishCustomAction();
        input->IgnoreAllInputExceptCamera(false);
    }
}

// ---- every frame ----------------------------------------------------------------------------------------

void TutorialRope::Update() { HandleRopeStage(); }

void TutorialRope::HandleRopeStage() {
    if (!ropeIsActive) ropeState = State::Default;
    // HasButton comes first so that an unbound button is never queried.
    const bool pressed =
        engine::Input::HasButton(ropeButtonName) && engine::Input::GetButtonDown(ropeButtonName);
    const bool climbingNow = climbing && climbing->startClimbing;
    // A press counts only once the cool-down since the last finished move has passed and the robot
    // is not climbing. The start value of -1000 lets the very first press of the scene through.
    const bool counted = pressed && Now() - cooldownStartTime > cooldownTime && !climbingNow;
    if (counted) ropeIsActive = true;
    // An active rope passes on every frame without a press: that is how the timed stages below
    // advance.
    if (!counted && !ropeIsActive) return;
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
            // The press is tested again because a rope left armed by a miss gets here on every
            // frame; without the test it would shoot by itself.
            if (pressed && !climbingNow) ShootRope();
            break;
    }
}

// ---- the shot -------------------------------------------------------------------------------------------

void TutorialRope::ShootTartget() { ShootRope(); }

void TutorialRope::RopeFlyReshoot() {
    // The begin stages refuse to start from any state but Default.
    ropeState = State::Default;
    ShootRope();
}

void TutorialRope::ShootRope() {
    engine::Ray ray;
    float length = 0.0f;
    if (!AimRay(ray, length)) return;
    RefreshFacing();
    const Vector3 flat = Flat(ray.direction);
    // The robot turns to the aim's heading before the cast, so it does so even on a miss. Looking
    // straight up or down leaves no heading, and the robot then keeps its own.
    if (engine::SqrMagnitude(flat) > 1e-8f) {
        const engine::Quaternion q = engine::LookRotation(engine::Normalized(flat), engine::kVec3Up);
        if (rbody) rbody->SetRotation(q);
        Hero()->transform()->SetRotation(q);
        RefreshFacing();
    }
    engine::RaycastHit hit;
    // A miss, or something the lesson's rope leaves alone: nothing is shot and the rope stays armed.
    if (!CastAim(ray, length, hit)) return;
    const bool building = Tagged(hit.collider, "Buildings");
    // A car or pedestrian is recognised by the tag on its rigidbody's object, or on the collider's
    // object if there is no body; unlike for buildings, parents are not searched.
    GameObject* owner = hit.rigidbody() ? hit.rigidbody()->gameObject() : hit.collider->gameObject();
    const bool movable = !building && owner && (owner->CompareTag("TrafficCar") || owner->CompareTag("NPC"));
    if (!building && !movable) return;
    target = hit;
    targetCollider_ = hit.collider;
    // Flight, distance and pull all use this lowered point, while the rope drawn to a building
    // goes to the real hit point.
    target.point = hit.point - engine::kVec3Up;
    if (building) {
        if (Rope* r = rope.get()) r->ShootTarget(hit.point, ropeExpandTime, ropeStaraighteningTime, false);
        BeginRopeFlyStage();
        return;
    }
    // Held at the stored point itself, wherever the rope struck the car or the pedestrian.
    GameObject* struck = hit.collider->gameObject();
    // Measured from the collider's own object, not from the owner, because that transform is the
    // one the rope follows. A hit at height 2 gives a target at 1; with the object at 0.5 the
    // offset's height is 0.5.
    movingTargetOffset = target.point - struck->transform()->position();
    if (Rope* r = rope.get())
        r->ShootMovingTarget(struck->transform(), movingTargetOffset, ropeExpandTime, ropeStaraighteningTime,
                             false);
    BeginDragStage();
}

// ---- the flight -----------------------------------------------------------------------------------------

void TutorialRope::BeginRopeFlyStage() {
    if (ropeState != State::Default) return;
    RefreshFacing();
    ropeState = State::FlyStarting;
    ActivateFist(false);
    if (rbody) {
        // Without weight or speed the robot hangs still until take-off instead of falling during
        // the delay.
        rbody->SetUseGravity(false);
        rbody->SetVelocity(engine::kVec3Zero);
    }
    startTime = Now();
    if (Rope* r = rope.get())
        if (auto* sound = r->GetComponent<engine::AudioSource>()) sound->Play();
    if (pkg::CharacterInput* input = TP_Input.get()) {
        input->IgnoreAllInputExceptCamera(true);
        input->StartCustomAction("RopeFlyingStart");
    }
    if (MainAnimator) MainAnimator->SetBool("RopeFlying", true);
}

void TutorialRope::RopeFlyStart() {
    // With the default values the rope takes 0.3 s to grow and 0.1 s to straighten, together the
    // 0.4 s waited here.
    if (Now() - startTime > flyStartDelay) {
        if (hasWall) {
            if (rope) rope->Disable();
            ropeIsActive = false;
            RopeFlyCancel();
        } else {
            if (rbody) rbody->SetVelocity(engine::kVec3Zero);
            velocity = engine::kVec3Zero;
            isFlying = true;
            const Vector3 dir = targetDirection();
            if (rbody && engine::SqrMagnitude(dir) > 0.0f) {
                rbody->SetRotation(engine::LookRotation(dir, engine::kVec3Up));
                // This push carries the robot only until the first RopeFlying call, which sets the
                // velocity outright.
                rbody->AddForce(dir * ropeStartForce, engine::ForceMode::Impulse);
            }
            // Stays off for the whole flight; RopeFlyFinish and RopeFlyCancel both turn it on
            // again.
            if (pkg::CharacterMotor* m = motor_.get()) m->groundCheck = false;
            takeOffTime_ = Now();
            ropeState = State::Flying;
            engine::Stats::Add("traversal.flights");
        }
    }
    // Reset on each waiting frame and on the take-off frame, so the flight clock starts from 0.
    ropeFlyTime = 0.0f;
}

void TutorialRope::RopeFlying() {
    // Gains one physics step per call whatever the frame's length, so it can differ from the game
    // time used for kFlightLimit below.
    ropeFlyTime += engine::Time::fixedDeltaTime();
    if (!rbody) {
        RopeFlyCancel();
        return;
    }
    const Vector3 to = target.point - rbody->position();
    if (engine::SqrMagnitude(to) > 1e-8f) rbody->SetRotation(engine::LookRotation(to, engine::kVec3Up));
    const float dt = engine::Time::deltaTime();
    // Speed depends on the frame time: 1250 at 0.02 s a frame gives 25 m/s.
    Vector3 v = targetDirection() * (ropeForce * dt);
    // Past 1 on the flight clock the speed grows with it: at 1.5 the 25 m/s become 37.5.
    if (ropeFlyTime > 1.0f) v = v * ropeFlyTime;
    velocity = v;
    rbody->SetVelocity(v);
    // The abort flag and the time limit come before arrival. Arrival counts from ten frames of
    // travel away: at 25 m/s and 0.02 s a frame that is 5 m, and RopeFlyFinish then places the
    // robot at the target directly.
    if (hasWall || Now() - takeOffTime_ > kFlightLimit)
        RopeFlyCancel();
    else if (targetDistance() < engine::Magnitude(rbody->velocity()) * dt * 10.0f)
        RopeFlyFinish();
}

void TutorialRope::OnContact(const engine::Collision& collision, bool first) {
    // Contacts outside a flight are ignored, and so are repeated ones, so one touch ends the
    // flight once.
    if (!first || ropeState != State::Flying || collision.contacts.empty()) return;
    const engine::ContactPoint& contact = collision.contacts.front();
    // The robot may take off from the ground, and that contact would end the flight at once. Only
    // surfaces facing mostly up are skipped, so a wall touched this early still counts.
    if (Now() - takeOffTime_ < kTakeOffFloorGrace && contact.normal.y > 0.5f) return;  // the floor left
    // The touched surface replaces the aimed one, since RopeFlyFinish places and turns the robot
    // by `target`.
    target.point = contact.point;
    target.normal = contact.normal;
    if (Tagged(collision.collider, "Buildings")) {
        // On a wall the robot keeps its own height instead of jumping to that of the contact
        // point.
        if (rbody && contact.normal.y < 0.7f) target.point.y = rbody->position().y;
        RopeFlyFinish();
    } else {
        RopeFlyCancel();
    }
}

void TutorialRope::RopeFlyFinish() {
    if (rbody) rbody->SetVelocity(engine::kVec3Zero);
    ropeState = State::Default;
    if (MainAnimator) MainAnimator->SetBool("RopeFlying", false);
    if (pkg::CharacterMotor* m = motor_.get()) m->groundCheck = true;
    isFlying = false;
    ropeIsActive = false;
    cooldownStartTime = Now();
    // A normal within about 45 degrees of straight up means a surface to stand on; anything
    // steeper is climbed.
    if (target.normal.y > 0.7f) {
        LandOnTop();
        return;
    }
    // On this path controls, gravity and fists are not restored: the robot passes to the climbing
    // component still locked and weightless. The flag also makes HandleRopeStage ignore the rope
    // button.
    if (TutorialClimbing* c = climbing.get()) c->startClimbing = true;
    if (MainAnimator) MainAnimator->Play("FreeClimb");
    // The robot faces into the wall. A normal pointing straight down, as under a ledge, has no
    // horizontal part, so the current heading is used, then world forward.
    Vector3 facing = Flat(-target.normal);
    if (engine::SqrMagnitude(facing) < 1e-6f) facing = Flat(Hero()->transform()->forward());
    if (engine::SqrMagnitude(facing) < 1e-6f) facing = engine::kVec3Forward;
    // Half a metre out from the surface: a wall point at z 20 with a normal of -1 along z puts the
    // robot at z 19.5, facing +z.
    const Vector3 at = target.point + target.normal * 0.5f;
    const engine::Quaternion q = engine::LookRotation(engine::Normalized(facing), engine::kVec3Up);
    if (rbody) {
        rbody->SetVelocity(engine::kVec3Zero);
        rbody->SetPosition(at);
        rbody->SetRotation(q);
    }
    // The transform is set along with the body so that both hold the new pose at once.
    Hero()->transform()->SetPositionAndRotation(at, q);
    if (Rope* r = rope.get()) r->Disable();
}

void TutorialRope::LandOnTop() {
    const Vector3 at = target.point + engine::kVec3Up * 0.05f;
    // An upward normal gives no heading, so the robot keeps the one it flew with, levelled out.
    Vector3 facing = Flat(Hero()->transform()->forward());
    if (engine::SqrMagnitude(facing) < 1e-6f) facing = engine::kVec3Forward;
    const engine::Quaternion q = engine::LookRotation(engine::Normalized(facing), engine::kVec3Up);
    if (rbody) {
        rbody->SetPosition(at);
        rbody->SetRotation(q);
        rbody->SetUseGravity(true);
    }
    Hero()->transform()->SetPositionAndRotation(at, q);
    if (Rope* r = rope.get()) r->Disable();
    ActivateFist(true);
    GiveControlsBack();
    RefreshFacing();
}

void TutorialRope::RopeFlyCancel() {
    engine::Transform* hero = Hero()->transform();
    const Vector3 flat = Flat(hero->forward());
    // In flight the robot is tilted along the rope; only its heading is kept, so it comes out
    // upright. Its velocity is not cleared, unlike in RopeFlyFinish.
    if (engine::SqrMagnitude(flat) > 1e-8f) {
        const engine::Quaternion q = engine::LookRotation(engine::Normalized(flat), engine::kVec3Up);
        if (rbody) rbody->SetRotation(q);
        hero->SetRotation(q);
    }
    isFlying = false;
    if (MainAnimator) MainAnimator->SetBool("RopeFlying", false);
    ActivateFist(true);
    ropeState = State::Default;
    ropeIsActive = false;
    cooldownStartTime = Now();
    if (Rope* r = rope.get()) r->Disable();
    if (rbody) rbody->SetUseGravity(true);  // the robot falls from where the flight ended
    if (pkg::CharacterMotor* m = motor_.get()) m->groundCheck = true;
    // Controls return after the state, gravity and ground check are back to normal.
    GiveControlsBack();
    RefreshFacing();
}

// ---- the pull -------------------------------------------------------------------------------------------

void TutorialRope::BeginDragStage() {
    if (ropeState != State::Default) return;
    RefreshFacing();
    startTime = Now();
    ropeState = State::DragStarting;
    if (pkg::CharacterInput* input = TP_Input.get()) {
        input->IgnoreAllInputExceptCamera(true);
        input->StartCustomAction("RopeDrag");
    }
    if (Rope* r = rope.get())
        if (auto* sound = r->GetComponent<engine::AudioSource>()) sound->Play();
}

GameObject* TutorialRope::TargetOwner() const {
    // Read through the guarded reference because the object may be destroyed between the shot and
    // the pull; the result is then null and Drag pushes nothing.
    engine::Collider* c = targetCollider_.get();
    if (!c) return nullptr;
    if (engine::Rigidbody* body = c->attachedRigidbody()) return body->gameObject();
    return c->gameObject();
}

void TutorialRope::Drag() {
    if (Now() - startTime <= dragDelay) return;
    if (Rope* r = rope.get()) r->Decrease();
    // The move is closed before the owner is looked up, so it ends properly even when the caught
    // object is gone.
    ropeState = State::Default;
    ropeIsActive = false;
    cooldownStartTime = Now();
    if (GameObject* owner = TargetOwner()) {
        // Taken before the owner is changed, so the popup appears where the object was caught.
        const Vector3 at = owner->transform()->position();
        if (owner->CompareTag("TrafficCar")) {
            Popup("10+", at);
            if (auto* body = owner->GetComponent<engine::Rigidbody>())
                Push(body, 1.5f, 1.0f, movingTargetOffset);
        } else if (owner->CompareTag("NPC")) {
            // With no body returned there is neither a popup nor a push. A pedestrian gets five
            // times the car's lift multiplier, 5 against 1.
            if (engine::Rigidbody* victim = traversal::RopeKillPedestrian(owner)) {
                Popup("20+", at);
                Push(victim, 1.5f, 5.0f, movingTargetOffset);
            }
        }
    }
    GiveControlsBack();
    // The robot turns to face the way the rope went out: against the struck surface.
    const Vector3 facing = Flat(-target.normal);
    // A hit on a flat top, such as a car's roof, has a vertical normal and gives no heading; the
    // robot then stays as it is turned.
    if (engine::SqrMagnitude(facing) > 1e-6f) {
        const engine::Quaternion q = engine::LookRotation(engine::Normalized(facing), engine::kVec3Up);
        if (rbody) rbody->SetRotation(q);
        Hero()->transform()->SetRotation(q);
    }
    RefreshFacing();
}

void TutorialRope::Push(engine::Rigidbody* body, float directionMultiplier, float upMultiplier,
                        Vector3 offset) {
    if (!body) return;
    // Direction and distance are worked out now, from the robot's present position to the point
    // stored at the shot, which does not follow a moving car.
    RopePush(body, targetDirection(), targetDistance(), dragVerticalSpeedComponent, directionMultiplier,
             upMultiplier, offset);
    engine::Stats::Add("traversal.drags");
}

void TutorialRope::ActivateFist(bool val) {
    if (pkg::CharacterInput* input = TP_Input.get()) input->SetFistMode(val);
}
