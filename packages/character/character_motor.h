// CharacterMotor: the robot's body on its feet. A capsule on a Rigidbody with frozen rotation that walks and
// runs where it is told, turns quickly to face its way, jumps, tests for ground with a sphere cast below the
// capsule, punches (weak and strong) and tells the game about it through events.
//
// Who drives it: CharacterInput (the player's controls, camera-relative) or the third-person controller; both
// call Move / Jump / Attack every frame. The motor works in FixedUpdate, before the physics step:
//   1. notices turns made by game code (body rotated by someone else: that becomes its facing);
//   2. ground test (sphere cast down from the bottom of the capsule) and the airborne / landing events;
//   3. unless suspended: the buffered jump, the velocity towards the wanted speed (fast on the ground, some
//      air control in the air), turning, extra gravity while airborne, the punch's strike, the sprint events.
// While suspended (a custom action of CharacterInput: rope flights, climbing, throws) the motor leaves the
// body's velocity, rotation and gravity alone and only keeps its ground test up to date.
//
// Conventions: the object's origin is at the feet, +Z is its facing. Speeds in m/s, times in seconds.
#pragma once

#include "engine/core.h"
#include "packages/character/hit_record.h"

namespace engine {
class Rigidbody;
class CapsuleCollider;
class Collider;
struct Collision;
}  // namespace engine

namespace pkg {

class MeleeHitBox;

enum class MeleeStrength { Weak = 0, Strong = 1 };
REFLECT_ENUM(MeleeStrength, Weak, Strong)

class CharacterMotor : public engine::Component {
public:
    // ---- movement (scene set-up; the defaults feel like a quick action game)
    float walkSpeed = 3.0f;  // m/s at half tilt of the stick, or with walking forced
    float runSpeed = 7.0f;   // m/s at full tilt
    float groundAcceleration =
        45.0f;  // m/s² towards the wanted velocity on the ground (0 -> 7 m/s in 0.16 s)
    float groundDeceleration = 60.0f;  // m/s² to a halt on the ground once the input lets go
    float airAcceleration = 14.0f;     // m/s² of air control (only while there is input: momentum is kept)
    float turnSpeed = 900.0f;          // degrees per second the body turns towards its way
    float jumpHeight = 1.5f;           // metres the feet rise on a jump (with the extra gravity below)
    float gravityMultiplier = 2.0f;    // weight while airborne, times the world gravity (1 = plain)
    float maxFallSpeed = 40.0f;        // m/s, the extra gravity stops adding beyond this
    float jumpBufferTime = 0.15f;      // s a jump press waits for the ground
    float coyoteTime = 0.1f;           // s after stepping off an edge that still count as grounded
    float minFallTimeForLanding =
        0.5f;                      // s of free fall (without a jump) after which touch-down is a landing
    float sprintFraction = 0.95f;  // wanted speed / runSpeed from which the motor counts as sprinting
    bool keepFacing = false;       // strafing: moving does not turn the body (FaceDirection still does)

    // ---- ground test
    float groundCheckDistance = 0.2f;  // metres below the capsule's bottom that still count as standing
    float maxSlopeAngle = 50.0f;       // degrees; steeper surfaces are not ground
    int groundLayers = engine::LayerMask::kDefaultRaycastLayers;  // triggers never count
    bool groundCheck = true;  // false: the test does not run and the motor is never grounded (flights
                              // switch it off while the body is pulled through the air)

    // ---- melee (weak = the fire button in fist mode, strong = the second punch button)
    float weakAttackDamage = 10.0f;
    float strongAttackDamage = 25.0f;
    float weakAttackTime = 0.35f;  // s an attack lasts; no other attack starts meanwhile
    float strongAttackTime = 0.6f;
    float weakHitDelay = 0.12f;  // s from the start of the attack to its strike
    float strongHitDelay = 0.25f;
    float attackReach = 1.0f;       // metres in front of the chest where the strike lands
    float attackRadius = 0.7f;      // metres, size of the struck volume
    float strongAttackPush = 6.0f;  // m/s given to bodies a strong strike hits (away from the robot)
    bool deliverMeleeHits = true;   // strikes hand Melee hit records to what they touch (DeliverHit)
    int meleeLayers = engine::LayerMask::kDefaultRaycastLayers;

    // ---- events (raised inside FixedUpdate; positions are the feet)
    engine::Event<engine::Vector3> onJumpStart;  // a jump leaves the ground
    engine::Event<engine::Vector3> onLanded;  // touch-down after a jump or a long free fall (on the ground)
    engine::Event<MeleeStrength> onMeleeAttack;                       // an attack starts (weak or strong)
    engine::Event<const HitRecord&, engine::GameObject&> onMeleeHit;  // its strike touched a target
    engine::Event<bool, engine::Vector3> onSprint;    // true: sprinting starts; false: it stops
    engine::Event<bool, engine::Vector3> onAirborne;  // true: the feet left the ground; false: back on it
    // The body touches something (raised from the collision callbacks after a physics step): `first` is
    // true on the first step of a contact and false while it lasts. Game moves that fly the robot (rope,
    // web) end their flights here; a listener may move or stop the body.
    engine::Event<const engine::Collision&, bool> onBodyContact;

    // ---- commands
    // The way to go this frame, in world space, horizontal, length 0..1 (longer is clamped): up to half
    // length the speed grows to walkSpeed, from there to runSpeed at full length. `walk` caps at walkSpeed.
    // Held until the next call; Move(zero) stops.
    void Move(const engine::Vector3& worldInput, bool walk = false);
    // Asks for a jump: it happens at the next fixed step on the ground, or within jumpBufferTime of landing.
    void Jump();
    // Starts a punch. False when another attack is under way or the motor is suspended.
    bool Attack(MeleeStrength strength);
    // Drops the movement input and the body's horizontal velocity at once.
    void Stop();
    // Turns the body to face a horizontal direction, at once or at turnSpeed.
    void FaceDirection(const engine::Vector3& direction, bool instant = false);
    // Takes the body's current heading as the way to face (after game code turned the body).
    void RefreshFacing();
    // Suspended: the motor leaves velocity, rotation and gravity to someone else (custom actions).
    void SetSuspended(bool suspended);
    // No ground test for `seconds` (the motor is airborne meanwhile); a later call replaces the time left.
    void SuspendGroundCheck(float seconds);

    // ---- state (read only)
    bool isGrounded() const { return !airborne_ && !isGroundCheckSuspended(); }
    bool isAirborne() const { return airborne_; }
    bool isJumping() const { return jumped_; }
    bool isSprinting() const { return sprinting_; }
    bool isAttacking() const { return attackTimer_ > 0.0f; }
    bool isSuspended() const { return suspended_; }
    bool isGroundCheckSuspended() const { return !groundCheck || groundCheckPause_ > 0.0f; }
    MeleeStrength currentAttack() const { return attack_; }
    engine::Vector3 groundNormal() const { return groundNormal_; }
    engine::Vector3 facing() const { return facing_; }        // unit, horizontal
    engine::Vector3 moveInput() const { return moveInput_; }  // as last given to Move
    float wantedSpeed() const { return wantedSpeed_; }        // m/s asked for by the input
    float planarSpeed() const;                                // m/s of the body, horizontal
    engine::Vector3 velocity() const;
    engine::Vector3 feetPosition() const;  // the bottom of the capsule (the object's origin without one)
    engine::Rigidbody* body() const { return body_; }
    engine::CapsuleCollider* capsule() const { return capsule_; }

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;

private:
    void FindBody();
    bool GroundTest();
    void UpdateAirState(bool grounded, float dt);
    void TryJump();
    void ApplyVelocity(float dt);
    void Turn(float dt);
    void UpdateAttack(float dt);
    void Strike();
    void UpdateSprint();
    void SetHitBoxActive(bool active);

    engine::Rigidbody* body_ = nullptr;
    engine::CapsuleCollider* capsule_ = nullptr;
    engine::Ref<engine::GameObject> hitBox_;  // the melee trigger in front of the chest, live during strikes

    engine::Vector3 moveInput_{0.0f};
    float wantedSpeed_ = 0.0f;
    engine::Vector3 facing_{0.0f, 0.0f, 1.0f};
    engine::Quaternion lastRotation_{1.0f, 0.0f, 0.0f, 0.0f};  // what the motor last gave the body
    bool suspended_ = false;
    bool airborne_ = false;
    bool jumped_ = false;
    bool fallCounts_ = true;  // this time in the air may end in a landing (no custom action during it)
    bool sprinting_ = false;
    float airTime_ = 0.0f;
    float jumpBuffer_ = 0.0f;
    float groundIgnore_ = 0.0f;      // s the ground is not looked for after a jump
    float groundCheckPause_ = 0.0f;  // s left of SuspendGroundCheck
    engine::Vector3 groundNormal_{0.0f, 1.0f, 0.0f};
    float groundHeight_ = 0.0f;  // world y of the ground last found under the feet
    float attackTimer_ = 0.0f;   // s left of the attack
    float strikeTimer_ = -1.0f;  // s to the strike (negative: struck or none)
    MeleeStrength attack_ = MeleeStrength::Weak;
};

REFLECT_OUT_OF_LINE(CharacterMotor, FIELD(walkSpeed), FIELD(runSpeed), FIELD(groundAcceleration),
                    FIELD(groundDeceleration), FIELD(airAcceleration), FIELD(turnSpeed), FIELD(jumpHeight),
                    FIELD(gravityMultiplier), FIELD(maxFallSpeed), FIELD(jumpBufferTime), FIELD(coyoteTime),
                    FIELD(minFallTimeForLanding), FIELD(sprintFraction), FIELD(keepFacing),
                    FIELD(groundCheckDistance), FIELD(maxSlopeAngle), FIELD(groundLayers), FIELD(groundCheck),
                    FIELD(weakAttackDamage), FIELD(strongAttackDamage), FIELD(weakAttackTime),
                    FIELD(strongAttackTime), FIELD(weakHitDelay), FIELD(strongHitDelay), FIELD(attackReach),
                    FIELD(attackRadius), FIELD(strongAttackPush), FIELD(deliverMeleeHits), FIELD(meleeLayers),
                    PROP_RO(isGrounded, [](Self& m) { return m.isGrounded(); }),
                    PROP_RO(isJumping, [](Self& m) { return m.isJumping(); }),
                    PROP_RO(isSprinting, [](Self& m) { return m.isSprinting(); }),
                    PROP_RO(isAttacking, [](Self& m) { return m.isAttacking(); }),
                    PROP_RO(isSuspended, [](Self& m) { return m.isSuspended(); }),
                    PROP_RO(planarSpeed, [](Self& m) { return m.planarSpeed(); }),
                    PROP_RO(facing, [](Self& m) { return m.facing(); }), OP(Move), OP(Jump), OP(Attack),
                    OP(Stop), OP(FaceDirection), OP(RefreshFacing), OP(SetSuspended), OP(SuspendGroundCheck))

}  // namespace pkg
