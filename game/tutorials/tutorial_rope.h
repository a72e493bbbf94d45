// TutorialRope: the tutorial's own rope, the game's rope trimmed for the lesson. The "Rope" button shoots it
// through the screen centre at whatever the default layers offer. A building: the robot is pulled through
// the air to the hit point and hands over to the scene's TutorialClimbing on arrival (a roof top is landed
// on). A traffic car or a pedestrian: caught at the point the rope hit and yanked half a second later
// (a floating "10+" or "20+", no points). Anything else (police cars and enemies too) is left alone and the
// rope stays armed, so the next press shoots again. There are no HUD buttons to keep up; the character
// takes up its body's facing before each shot and after each move.
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/core.h"
#include "engine/physics/collision.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/traversal/rope.h"
#include "packages/character/character_input.h"

class TutorialClimbing;

class TutorialRope : public engine::Component {
public:
    enum class RopeShootState : int32_t { FlyStarting = 0, DragStarting = 1, Flying = 2, Default = 3 };

    engine::Ref<engine::Camera> kivoCamera;   // the camera whose screen centre aims (empty: the main one)
    engine::Ref<Rope> rope;                   // the drawn rope
    float maxRopeXZDistance = 100.0f;         // horizontal reach, metres
    float ropeStartForce = 1720.0f;           // take-off impulse, N·s
    float ropeForce = 1250.0f;                // flight speed per second of frame time
    float ropeExpandTime = 0.3f;              // s for the rope to grow to the target
    float ropeStaraighteningTime = 0.1f;      // s for it to straighten
    engine::Ref<engine::Rigidbody> rbody;     // the robot's body
    engine::RaycastHit target;                // the current target (its point 1 m below the hit)
    float dragVerticalSpeedComponent = 5.0f;  // m/s of lift in a pull
    float startTime = 0.0f;                   // game time the current stage began
    float cooldownTime = 1.0f;                // s between counted presses
    float cooldownStartTime = -1000.0f;       // game time the cool-down counts from
    engine::Ref<engine::Animator> MainAnimator;
    bool ropeIsActive = false;               // a rope action is under way, or the rope is armed after a miss
    bool hasWall = false;                    // abort flag, read before take-off and in flight
    float flyStartDelay = 0.4f;              // s from the shot to take-off
    float dragDelay = 0.5f;                  // s from the shot to the pull
    engine::Vector3 velocity{0.0f};          // last velocity set in flight, m/s
    float ropeFlyTime = 0.0f;                // flight clock (physics steps)
    engine::Ref<TutorialClimbing> climbing;  // empty: the scene's, found by type
    RopeShootState ropeState = RopeShootState::FlyStarting;
    engine::Vector3 movingTargetOffset{0.0f};  // where the rope holds a caught object, from its position
    engine::Ref<pkg::CharacterInput> TP_Input;
    std::string ropeButtonName = "Rope";

    static inline bool isFlying = false;  // from take-off to the end of the flight

    engine::Vector3 targetDirection() const;  // unit, from the body to the target point
    float targetDistance() const;

    void HandleRopeStage();
    void ShootRope();
    void BeginRopeFlyStage();
    void BeginDragStage();
    void RopeFlyStart();
    void Drag();
    void RopeFlying();
    void RopeFlyCancel();
    void RopeFlyFinish();
    void Push(engine::Rigidbody* body, float directionMultiplier, float upMultiplier, engine::Vector3 offset);
    float ForceScale(float distance);
    bool IsClimbAngle(engine::Vector3 normal) const;
    void ActivateFist(bool val);
    void RopeFlyReshoot();
    void ShootTartget();
    float AimLength(const engine::Vector3& direction) const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::GameObject* Hero() const;
    bool AimRay(engine::Ray& ray, float& length) const;
    bool CastAim(const engine::Ray& ray, float length, engine::RaycastHit& hit) const;
    void RefreshFacing();
    void GiveControlsBack();
    void OnContact(const engine::Collision& collision, bool first);
    void LandOnTop();
    engine::GameObject* TargetOwner() const;

    engine::Ref<engine::Collider> targetCollider_;  // guards `target.collider` across frames
    engine::Ref<pkg::CharacterMotor> motor_;
    engine::EventHandle contactHandle_;
    float takeOffTime_ = 0.0f;
};

REFLECT_ENUM(TutorialRope::RopeShootState, FlyStarting, DragStarting, Flying, Default)

REFLECT_OUT_OF_LINE(TutorialRope, FIELD(kivoCamera), FIELD(rope), FIELD(maxRopeXZDistance),
                    FIELD(ropeStartForce), FIELD(ropeForce), FIELD(ropeExpandTime),
                    FIELD(ropeStaraighteningTime), FIELD(rbody), FIELD(dragVerticalSpeedComponent),
                    FIELD(startTime), FIELD(cooldownTime), FIELD(cooldownStartTime), FIELD(MainAnimator),
                    FIELD(ropeIsActive), FIELD(hasWall), FIELD(flyStartDelay), FIELD(dragDelay),
                    FIELD(velocity), FIELD(ropeFlyTime), FIELD(ropeState), FIELD(movingTargetOffset),
                    FIELD(TP_Input), FIELD(ropeButtonName), STATIC_FIELD(isFlying),
                    PROP_RO(targetPoint, [](Self& m) { return m.target.point; }),
                    PROP_RO(targetDirection, [](Self& m) { return m.targetDirection(); }),
                    PROP_RO(targetDistance, [](Self& m) { return m.targetDistance(); }), OP(HandleRopeStage),
                    OP(ShootRope), OP(RopeFlyCancel), OP(RopeFlyFinish), OP(ForceScale), OP(ActivateFist),
                    OP(RopeFlyReshoot), OP(ShootTartget))
