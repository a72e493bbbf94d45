// The robot's motor: ground test, jumps and landings, velocity control, turning, punches and their events.
#include "packages/character/character_motor.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/physics.h"
#include "packages/character/melee_hit_box.h"

namespace pkg {

using engine::Physics;
using engine::Quaternion;
using engine::QueryTriggerInteraction;
using engine::Vector3;

namespace {

// Turns stored wishes into the motion of a capsule body. Move and Jump only note a speed, a
// direction or a timer, and Attack starts two timers; FixedUpdate then spends them. Each step
// settles the ground first, because the jump, the choice of acceleration and the slope handling
// read the airborne flag and ground normal it leaves behind. lastRotation_ is the shared mark that
// tells the motor's own turns from those of other code, so whatever rotates the body here must
// also update it.
constexpr float kGroundSkin = 0.05f;        // metres the ground cast starts above the capsule's bottom sphere
// A ball narrower than the capsule keeps walls that touch the capsule's side out of the cast.
constexpr float kCastShrink = 0.9f;         // the cast ball is this fraction of the capsule's radius
// In the first steps of a jump the feet are still within groundCheckDistance, and without this
// pause the jump would count as landed at once.
constexpr float kJumpGroundIgnore = 0.12f;  // s after a jump during which ground below does not count
// Degrees the body may differ from lastRotation_ before the difference counts as a turn made by
// other code.
constexpr float kExternalTurnDegrees = 1.0f;

Vector3 Flat(const Vector3& v) { return Vector3(v.x, 0.0f, v.z); }

float GravityMagnitude() { return std::fabs(Physics::gravity().y); }

}  // namespace

// ---- set-up ---------------------------------------------------------------------------------------------

void CharacterMotor::Awake() {
    FindBody();
    facing_ = Flat(transform()->forward());
    // An object pointing straight up or down has no horizontal heading, so world forward stands
    // in.
    if (engine::SqrMagnitude(facing_) < 1e-6f) facing_ = engine::kVec3Forward;
    facing_ = engine::Normalized(facing_);
    lastRotation_ = transform()->rotation();
}

void CharacterMotor::OnEnable() {
    if (!body_) FindBody();
}

void CharacterMotor::OnDisable() {
    SetHitBoxActive(false);
    if (sprinting_) {
        sprinting_ = false;
        // No fixed step runs while disabled, so the stop event has to be raised here or listeners
        // would go on treating the robot as sprinting.
        onSprint(false, feetPosition());
    }
}

// Fills in a missing capsule or body with defaults. Existing ones keep their size and mass; only
// friction, the rotation constraints and the spin are changed.
void CharacterMotor::FindBody() {
    body_ = GetComponent<engine::Rigidbody>();
    capsule_ = GetComponent<engine::CapsuleCollider>();
    if (!capsule_) {
        // The usual robot: 1.8 m tall, 0.35 m radius, standing on the object's origin.
        capsule_ = gameObject()->AddComponent<engine::CapsuleCollider>();
        capsule_->SetHeight(1.8f);
        capsule_->SetRadius(0.35f);
        capsule_->SetCenter(Vector3(0.0f, 0.9f, 0.0f));
    }
    // No friction of its own: the motor sets the velocity, and a frictionless capsule slides along walls
    // instead of sticking to them in a jump.
    engine::PhysicMaterial material = capsule_->material();
    material.dynamicFriction = 0.0f;
    material.staticFriction = 0.0f;
    capsule_->SetMaterial(material);
    if (!body_) {
        body_ = gameObject()->AddComponent<engine::Rigidbody>();
        body_->SetMass(80.0f);
    }
    // Or-ing keeps position constraints the scene has set. Contacts can no longer tip the body,
    // which turns through SetRotation instead.
    body_->SetConstraints(body_->constraints() | engine::RigidbodyConstraints::FreezeRotation);
    body_->SetAngularVelocity(engine::kVec3Zero);
}

void CharacterMotor::OnCollisionEnter(const engine::Collision& collision) { onBodyContact(collision, true); }

void CharacterMotor::OnCollisionStay(const engine::Collision& collision) { onBodyContact(collision, false); }

// ---- commands -------------------------------------------------------------------------------------------

void CharacterMotor::Move(const Vector3& worldInput, bool walk) {
    Vector3 input = engine::ClampMagnitude(Flat(worldInput), 1.0f);
    // A NaN or infinite input counts as no input, since it would otherwise spread into the body's
    // velocity.
    if (!std::isfinite(input.x) || !std::isfinite(input.z)) input = engine::kVec3Zero;
    moveInput_ = input;
    const float tilt = engine::Magnitude(input);
    if (tilt < 0.05f) {
        wantedSpeed_ = 0.0f;
    } else if (tilt <= 0.5f || walk) {
        wantedSpeed_ = walkSpeed * std::min(1.0f, tilt / 0.5f);
    } else {
        // Both ramps meet at walkSpeed for a tilt of 0.5. With speeds 3 and 7, a tilt of 0.25
        // gives 1.5 m/s and a tilt of 0.75 gives 5 m/s.
        wantedSpeed_ = engine::Mathf::Lerp(walkSpeed, runSpeed, (tilt - 0.5f) / 0.5f);
    }
}

void CharacterMotor::Jump() { jumpBuffer_ = std::max(jumpBufferTime, engine::Time::fixedDeltaTime()); }

// Starts the timers that UpdateAttack runs down; the damage is read only when the strike lands.
// The hit delay must be shorter than the attack time, because the countdown to the strike stops
// when the attack ends.
bool CharacterMotor::Attack(MeleeStrength strength) {
    if (suspended_ || attackTimer_ > 0.0f || !isActiveAndEnabled()) return false;
    attack_ = strength;
    attackTimer_ = strength == MeleeStrength::Strong ? strongAttackTime : weakAttackTime;
    strikeTimer_ = strength == MeleeStrength::Strong ? strongHitDelay : weakHitDelay;
    // Raised after the timers are set, so a listener that calls Attack again gets false.
    onMeleeAttack(strength);
    return true;
}

void CharacterMotor::Stop() {
    Move(engine::kVec3Zero);
    if (!body_) return;
    const Vector3 v = body_->velocity();
    // The vertical speed stays, so stopping in mid-air does not interrupt a fall.
    body_->SetVelocity(Vector3(0.0f, v.y, 0.0f));
}

void CharacterMotor::FaceDirection(const Vector3& direction, bool instant) {
    const Vector3 flat = Flat(direction);
    if (engine::SqrMagnitude(flat) < 1e-8f) return;
    facing_ = engine::Normalized(flat);
    if (instant) {
        const Quaternion q = engine::LookRotation(facing_, engine::kVec3Up);
        if (body_)
            body_->SetRotation(q);
        else
            transform()->SetRotation(q);
        // Recorded as the motor's own turn, so that FixedUpdate does not take it for someone
        // else's.
        lastRotation_ = q;
    }
}

void CharacterMotor::RefreshFacing() {
    const Vector3 flat = Flat(transform()->forward());
    if (engine::SqrMagnitude(flat) > 1e-8f) facing_ = engine::Normalized(flat);
    // Updated even when the heading is vertical and facing_ stays as it was; otherwise the turn
    // check would fire again every step.
    lastRotation_ = transform()->rotation();
}

void CharacterMotor::SetSuspended(bool suspended) {
    if (suspended_ == suspended) return;
    suspended_ = suspended;
    if (suspended) {
        // Someone else moves the body now: nothing of the motor's own stays in flight.
        attackTimer_ = 0.0f;
        strikeTimer_ = -1.0f;
        jumpBuffer_ = 0.0f;
        SetHitBoxActive(false);
        fallCounts_ = false;
    } else {
        // Without this, Turn would swing the body back to the way it faced before the suspension.
        RefreshFacing();
    }
}

void CharacterMotor::SuspendGroundCheck(float seconds) { groundCheckPause_ = std::max(0.0f, seconds); }

// ---- state ----------------------------------------------------------------------------------------------

float CharacterMotor::planarSpeed() const { return engine::Magnitude(Flat(velocity())); }

Vector3 CharacterMotor::velocity() const { return body_ ? body_->velocity() : engine::kVec3Zero; }

Vector3 CharacterMotor::feetPosition() const {
    if (!capsule_) return transform()->position();
    const engine::Transform* t = transform();
    const Vector3 scale = t->lossyScale();
    const Vector3 centre = t->TransformPoint(capsule_->center());
    return centre - t->up() * (capsule_->height() * 0.5f * std::fabs(scale.y));
}

// ---- the fixed step -------------------------------------------------------------------------------------

void CharacterMotor::FixedUpdate() {
    if (!body_) return;
    const float dt = engine::Time::fixedDeltaTime();

    // 1. Game code turned the body (a throw, a rope shot, a placement): that is the new facing.
    if (!suspended_ && engine::Angle(transform()->rotation(), lastRotation_) > kExternalTurnDegrees)
        RefreshFacing();

    // 2. Ground and air.
    groundIgnore_ = std::max(0.0f, groundIgnore_ - dt);
    groundCheckPause_ = std::max(0.0f, groundCheckPause_ - dt);
    UpdateAirState(GroundTest(), dt);

    jumpBuffer_ = std::max(0.0f, jumpBuffer_ - dt);
    if (suspended_) {
        // While suspended this can only end a sprint, which gives listeners their stop event.
        UpdateSprint();
        return;
    }

    // 3. The motor's own driving.
    TryJump();
    // Must follow TryJump: the step of a jump then already counts as airborne, and the slope code
    // below does not overwrite the upward speed.
    ApplyVelocity(dt);
    Turn(dt);
    UpdateAttack(dt);
    UpdateSprint();
}

bool CharacterMotor::GroundTest() {
    if (isGroundCheckSuspended() || groundIgnore_ > 0.0f) return false;
    const engine::Transform* t = transform();
    const Vector3 scale = t->lossyScale();
    float radius = 0.35f, height = 1.8f;
    Vector3 centre = t->position() + Vector3(0.0f, 0.9f, 0.0f);
    if (capsule_) {
        radius = capsule_->radius() * std::max(std::fabs(scale.x), std::fabs(scale.z));
        // A capsule is never shorter than two radii; a smaller height would put the bottom sphere
        // above the centre.
        height = std::max(capsule_->height() * std::fabs(scale.y), 2.0f * radius);
        centre = t->TransformPoint(capsule_->center());
    }
    const Vector3 bottomSphere = centre - engine::kVec3Up * (height * 0.5f - radius);
    const Vector3 origin = bottomSphere + engine::kVec3Up * kGroundSkin;
    // For a 0.35 m radius the ball is 0.315 m and starts 0.40 m above the feet, so level ground is
    // 0.085 m below it. Adding a groundCheckDistance of 0.2 gives a reach of 0.285 m.
    const float castRadius = radius * kCastShrink;
    // Where the ball touches level ground under a standing capsule, plus the allowed gap.
    const float reach = kGroundSkin + radius * (1.0f - kCastShrink) + groundCheckDistance;

    // The least upward part of a walkable normal: 50 degrees gives about 0.64, and steeper
    // surfaces fall below it.
    const float minUp = std::cos(maxSlopeAngle * engine::Mathf::Deg2Rad);
    bool found = false;
    float best = reach;
    Vector3 normal = engine::kVec3Up, point = origin;
    // The ball starts inside the robot's own capsule: that body is left out of the cast (testing it would
    // cost a penetration solve every step and its hits are never the ground).
    for (const engine::RaycastHit& hit :
         Physics::SphereCastAll(origin, castRadius, engine::kVec3Down, reach, groundLayers,
                                QueryTriggerInteraction::Ignore, body_)) {
        if (!hit.collider || hit.collider->attachedRigidbody() == body_) continue;
        // Steep hits are skipped rather than ending the search, so a wall nearer than the floor
        // does not hide it. Of the walkable hits the nearest wins.
        if (hit.distance > best || hit.normal.y < minUp) continue;
        best = hit.distance;
        normal = hit.normal;
        point = hit.point;
        found = true;
    }
    if (found) {
        groundNormal_ = normal;
        groundHeight_ = point.y;
    }
    // Rising quickly after a jump means leaving the ground even if a ledge brushes the cast.
    if (found && jumped_ && body_->velocity().y > 0.5f) return false;
    return found;
}

// Raises events only when the airborne state changes. Short gaps in the ground pass unnoticed,
// because a robot that walks off an edge becomes airborne only after coyoteTime.
void CharacterMotor::UpdateAirState(bool grounded, float dt) {
    if (grounded) {
        if (airborne_) {
            // A jump counts however short it was. A plain fall has to last: with a minimum of 0.5
            // s, a drop of 0.3 s raises onAirborne(false) but no onLanded.
            const bool landing = jumped_ || (fallCounts_ && !suspended_ && airTime_ >= minFallTimeForLanding);
            // Cleared before the events, so listeners already see the grounded state.
            airborne_ = false;
            jumped_ = false;
            Vector3 feet = feetPosition();
            feet.y = std::min(feet.y, groundHeight_);  // the test finds the ground a little before touch-down
            if (landing) onLanded(feet);
            onAirborne(false, feet);
        }
        airTime_ = 0.0f;
        fallCounts_ = !suspended_;
        return;
    }
    groundNormal_ = engine::kVec3Up;
    airTime_ += dt;
    // Time in a custom action or without a ground check is the game's flight, not a fall of ours.
    if (suspended_ || isGroundCheckSuspended()) fallCounts_ = false;
    // Until airborne_ is set TryJump still accepts a press, which is what makes the grace period
    // work. A suspended ground check skips the grace.
    if (!airborne_ && (jumped_ || airTime_ > coyoteTime || isGroundCheckSuspended())) {
        airborne_ = true;
        onAirborne(true, feetPosition());
    }
}

void CharacterMotor::TryJump() {
    // Returning here leaves the buffer running, so a press made in the air can still fire after
    // touch-down.
    if (jumpBuffer_ <= 0.0f || airborne_ || jumped_) return;
    jumpBuffer_ = 0.0f;
    const float g = GravityMagnitude() * std::max(gravityMultiplier, 0.01f);
    Vector3 v = body_->velocity();
    // From v² = 2gh, using the heavier airborne gravity. With 9.81 m/s², a multiplier of 2 and a
    // height of 1.5 m, v = sqrt(2 * 19.62 * 1.5), about 7.7 m/s.
    v.y = std::sqrt(2.0f * g * std::max(jumpHeight, 0.0f));
    body_->SetVelocity(v);
    jumped_ = true;
    groundIgnore_ = kJumpGroundIgnore;
    airborne_ = true;
    fallCounts_ = true;
    airTime_ = 0.0f;
    const Vector3 feet = feetPosition();
    onJumpStart(feet);
    onAirborne(true, feet);
}

void CharacterMotor::ApplyVelocity(float dt) {
    Vector3 v = body_->velocity();
    Vector3 planar = Flat(v);
    // Move has already turned the input's length into wantedSpeed_, so only its direction is used
    // here.
    const Vector3 wanted =
        wantedSpeed_ > 0.0f ? engine::Normalized(moveInput_) * wantedSpeed_ : engine::kVec3Zero;
    if (!airborne_) {
        const float rate = wantedSpeed_ > 0.0f ? groundAcceleration : groundDeceleration;
        planar = engine::MoveTowards(planar, wanted, rate * dt);
    } else if (wantedSpeed_ > 0.0f) {
        planar = engine::MoveTowards(planar, wanted, airAcceleration * dt);
    }
    v.x = planar.x;
    v.z = planar.z;
    // 0.999 is a tilt of about 2.6 degrees; flatter ground is treated as level. During the coyote
    // time the normal is straight up, so no slope applies.
    const bool onSlope = !airborne_ && !jumped_ && groundNormal_.y < 0.999f;
    if (onSlope && engine::SqrMagnitude(planar) > 1e-6f) {
        // Along the slope at the same speed: down a ramp without taking off, up it without slowing.
        const Vector3 along = engine::ProjectOnPlane(planar, groundNormal_);
        if (engine::SqrMagnitude(along) > 1e-8f) v = engine::Normalized(along) * engine::Magnitude(planar);
    }
    body_->SetVelocity(v);
    // Standing on a slope: the part of gravity along it would make the robot creep downhill.
    if (onSlope && body_->useGravity()) {
        const Vector3 g = Physics::gravity();
        // Pushes back only the part of gravity along the surface: about 4.9 m/s² on a 30 degree
        // slope under 9.81. Acceleration mode makes it independent of mass.
        body_->AddForce(-(g - groundNormal_ * engine::Dot(g, groundNormal_)),
                        engine::ForceMode::Acceleration);
    }

    // Heavier while airborne: short, snappy jumps and falls.
    if (airborne_ && body_->useGravity() && gravityMultiplier > 1.0f && v.y > -maxFallSpeed)
        body_->AddForce(Physics::gravity() * (gravityMultiplier - 1.0f), engine::ForceMode::Acceleration);
}

void CharacterMotor::Turn(float dt) {
    if (wantedSpeed_ > 0.0f && !keepFacing) facing_ = engine::Normalized(moveInput_);
    const Quaternion current = transform()->rotation();
    const Quaternion goal = engine::LookRotation(facing_, engine::kVec3Up);
    if (engine::Angle(current, goal) < 0.01f) {
        lastRotation_ = current;
        return;
    }
    // At 900 degrees per second and a 0.02 s step this is at most 18 degrees, so a half turn takes
    // ten steps.
    const Quaternion next = engine::RotateTowards(current, goal, turnSpeed * dt);
    body_->SetRotation(next);
    lastRotation_ = next;
}

// The strike happens once, as its timer drops below zero and then stays negative. The hit box
// stays on from the strike to the end of the attack: 0.35 - 0.12 = 0.23 s for a weak one.
void CharacterMotor::UpdateAttack(float dt) {
    if (attackTimer_ <= 0.0f) return;
    attackTimer_ -= dt;
    if (strikeTimer_ >= 0.0f) {
        strikeTimer_ -= dt;
        if (strikeTimer_ < 0.0f) Strike();
    }
    if (attackTimer_ <= 0.0f) {
        attackTimer_ = 0.0f;
        SetHitBoxActive(false);
    }
}

// Works in two ways: it switches on the trigger box carrying the strength and damage, then, if
// deliverMeleeHits is set, looks up the bodies in a sphere and hands each a hit record.
void CharacterMotor::Strike() {
    const bool strong = attack_ == MeleeStrength::Strong;
    const float damage = strong ? strongAttackDamage : weakAttackDamage;
    const Vector3 chest = transform()->position() + engine::kVec3Up * 1.1f;
    // With a reach of 1.0 and a radius of 0.7 the sphere covers 0.3 to 1.7 m ahead of the chest.
    // SetHitBoxActive uses the same 1.1 m height, so change both together.
    const Vector3 centre = chest + facing_ * attackReach;
    SetHitBoxActive(true);
    if (MeleeHitBox* box = hitBox_ ? hitBox_->GetComponent<MeleeHitBox>() : nullptr) {
        box->strength = attack_;
        box->damage = damage;
    }
    if (!deliverMeleeHits) return;

    std::vector<engine::GameObject*> struck;
    for (engine::Collider* c :
         Physics::OverlapSphere(centre, attackRadius, meleeLayers, QueryTriggerInteraction::Ignore)) {
        if (!c || (body_ && c->attachedRigidbody() == body_)) continue;
        engine::GameObject* target = BodyRootOf(c);
        // A target with several colliders in the sphere is hit once, through the first one found.
        if (!target || target == gameObject() ||
            std::find(struck.begin(), struck.end(), target) != struck.end())
            continue;
        struck.push_back(target);
        HitRecord hit;
        hit.damage = damage;
        hit.attacker = gameObject();
        hit.hitType = HitType::Melee;
        hit.point = c->ClosestPoint(chest);
        const Vector3 away = Flat(target->transform()->position() - transform()->position());
        // When the target stands at the robot's own horizontal position there is no direction away
        // from it, so the facing is used.
        hit.direction = engine::SqrMagnitude(away) > 1e-6f ? engine::Normalized(away) : facing_;
        DeliverHit(c->gameObject(), hit);
        if (strong && strongAttackPush > 0.0f) {
            // VelocityChange ignores mass, so light and heavy bodies gain the same speed: a push
            // of 6 gives 6 m/s away and 1.8 m/s up.
            if (engine::Rigidbody* other = c->attachedRigidbody(); other && !other->isKinematic())
                other->AddForce(
                    hit.direction * strongAttackPush + engine::kVec3Up * (strongAttackPush * 0.3f),
                    engine::ForceMode::VelocityChange);
        }
        onMeleeHit(hit, *target);
    }
}

// The box is made on the first strike and reused afterwards; switching it off before then does
// nothing.
void CharacterMotor::SetHitBoxActive(bool active) {
    if (!active) {
        if (hitBox_) hitBox_->SetActive(false);
        return;
    }
    if (!hitBox_) {
        engine::GameObject* box = engine::GameObject::Create("MeleeHitBox", gameObject());
        box->SetLayer(gameObject()->layer());
        auto* marker = box->AddComponent<MeleeHitBox>();
        marker->owner = gameObject();
        auto* sphere = box->AddComponent<engine::SphereCollider>();
        sphere->SetIsTrigger(true);
        hitBox_ = box;
    }
    engine::GameObject* box = hitBox_.get();
    // Placed and sized on every activation, so changes to attackReach and attackRadius during play
    // take effect at the next strike.
    box->transform()->SetLocalPosition(Vector3(0.0f, 1.1f, attackReach));
    box->transform()->SetLocalRotation(engine::kQuatIdentity);
    if (auto* sphere = box->GetComponent<engine::SphereCollider>()) sphere->SetRadius(attackRadius);
    box->SetActive(true);
}

// Needs both the wish and the real speed: with a runSpeed of 7 and a fraction of 0.95, at least
// 6.65 m/s wanted and 5.6 m/s reached. Running against a wall is therefore no sprint.
void CharacterMotor::UpdateSprint() {
    const bool sprinting = !suspended_ && !airborne_ && wantedSpeed_ >= runSpeed * sprintFraction &&
                           planarSpeed() >= runSpeed * 0.8f;
    if (sprinting == sprinting_) return;
    sprinting_ = sprinting;
    onSprint(sprinting, feetPosition());
}

REFLECT_DEFINE(CharacterMotor)

}  // namespace pkg
