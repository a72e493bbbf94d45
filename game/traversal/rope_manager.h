// RopeManager: the robot's rope. The on-screen "Rope" button (key E, controller B) shoots it through the
// screen centre; what it hits decides the move. A building: the robot is pulled through the air to the hit
// point and starts climbing the wall there (a roof top is landed on). A traffic car, a pedestrian, an enemy
// or anything else on the rope's layers: the rope catches it and half a second later the robot yanks it
// towards itself (traffic cars and pedestrians score, enemies die, police cars hold). A small state machine
// advanced every frame; it also keeps the live rope button and the crosshair up only while a target is in
// reach.
//
// Choices of ours where the moves leave room:
//   - hasWall: set at take-off when something that is not a building (a lamp post, a car, a tree) stands
//     between the robot's chest and the hit point; the rope then retracts and the robot stays put, instead
//     of flying into the obstacle.
//   - cool-down: counted from the end of each rope action (arrival, cancel, pull, miss), so one press is one
//     move and a held button does not fire again at once.
//   - a miss shows the rope reaching out and coming back, and the aim comes back at once.
//   - a cancelled flight switches gravity back on; the robot never floats.
//   - arriving on a surface that faces up (a roof top) stands the robot on it instead of climbing.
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

class Climbing;
class WebThrow;

class RopeManager : public engine::Component {
public:
    enum class RopeShootState : int32_t { FlyStarting = 0, DragStarting = 1, Flying = 2, Default = 3 };

    // Layers the rope catches: 9 traffic and police cars, 10 pedestrians, 11 enemies, 12 buildings.
    static constexpr int kRopeLayers = (1 << 9) | (1 << 10) | (1 << 11) | (1 << 12);

    int ropeRayLayer = kRopeLayers;
    engine::Ref<engine::Camera> kivoCamera;   // the camera whose screen centre aims
    engine::Ref<Rope> rope;                   // the drawn rope
    float maxRopeXZDistance = 100.0f;         // horizontal reach, metres
    float ropeStartForce = 1720.0f;           // take-off impulse, N·s
    float ropeForce = 1250.0f;                // flight speed per second of frame time
    float ropeExpandTime = 0.3f;              // s for the rope to grow to the target
    float ropeStaraighteningTime = 0.1f;      // s for it to straighten
    engine::Ref<engine::Rigidbody> rbody;     // the robot's body
    engine::RaycastHit target;                // the current rope target (its point 1 m below the hit)
    float dragVerticalSpeedComponent = 5.0f;  // m/s of lift in a pull
    float startTime = 0.0f;                   // game time the current stage began
    float cooldownTime = 1.0f;                // s between counted presses
    float cooldownStartTime = -1000.0f;       // game time the cool-down counts from
    engine::Ref<engine::Animator> MainAnimator;
    bool ropeIsActive = false;                     // a rope action is under way
    bool hasWall = false;                          // an obstacle on the way: no take-off, or the flight ends
    float flyStartDelay = 0.4f;                    // s from the shot to take-off
    float dragDelay = 0.5f;                        // s from the shot to the pull
    engine::Vector3 velocity{0.0f};                // last velocity set in flight, m/s
    float ropeFlyTime = 0.0f;                      // flight clock (physics steps)
    engine::Ref<engine::GameObject> button;        // the live rope button (target in reach)
    engine::Ref<engine::GameObject> staticButton;  // the dimmed rope button
    engine::Ref<Climbing> climbing;
    engine::Ref<WebThrow> web;
    engine::Ref<engine::GameObject> transformationButton;  // the form buttons, hidden in flight
    RopeShootState ropeState = RopeShootState::FlyStarting;
    engine::Vector3 movingTargetOffset{0.0f};  // where the rope holds a movable target, from its position
    engine::Ref<pkg::CharacterInput> TP_Input;
    engine::Ref<engine::GameObject> crosshair;  // the screen-centre mark, shown with the live button
    std::string ropeButtonName = "Rope";        // the input button that shoots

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
    // The pull's strength by distance: −0.01·d² + d − 1 (8 at 10 m, 24 at 50 m, −1 at 100 m).
    float ForceScale(float distance);
    void HideShowButtons(bool val);
    void ActivateFist(bool val);
    void RopeFlyReshoot();
    void ShootTartget();
    // The aim ray's length for a direction: the reach is horizontal, so a target maxRopeXZDistance away
    // on the ground plane is in reach at any height.
    float AimLength(const engine::Vector3& direction) const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool Grounded() const;
    bool Climbing_() const;
    bool WebBusy() const;
    bool AimRay(engine::Ray& ray, float& length) const;
    void AimTest();
    void OnContact(const engine::Collision& collision, bool first);
    void FlightContact(const engine::ContactPoint& contact, engine::Collider* other);
    bool ObstacleBeforeTarget() const;
    void LandOnTop();
    void EndAction();
    void SetGroundCheck(bool on);
    engine::GameObject* TargetOwner() const;

    engine::Ref<engine::Collider> targetCollider_;  // guards `target.collider` across frames
    engine::Ref<pkg::CharacterMotor> motor_;
    engine::EventHandle contactHandle_;
    float takeOffTime_ = 0.0f;
};

REFLECT_ENUM(RopeManager::RopeShootState, FlyStarting, DragStarting, Flying, Default)

REFLECT_OUT_OF_LINE(RopeManager, FIELD(ropeRayLayer), FIELD(kivoCamera), FIELD(rope),
                    FIELD(maxRopeXZDistance), FIELD(ropeStartForce), FIELD(ropeForce), FIELD(ropeExpandTime),
                    FIELD(ropeStaraighteningTime), FIELD(rbody), FIELD(dragVerticalSpeedComponent),
                    FIELD(startTime), FIELD(cooldownTime), FIELD(cooldownStartTime), FIELD(MainAnimator),
                    FIELD(ropeIsActive), FIELD(hasWall), FIELD(flyStartDelay), FIELD(dragDelay),
                    FIELD(velocity), FIELD(ropeFlyTime), FIELD(button), FIELD(staticButton), FIELD(climbing),
                    FIELD(web), FIELD(transformationButton), FIELD(ropeState), FIELD(movingTargetOffset),
                    FIELD(TP_Input), FIELD(crosshair), FIELD(ropeButtonName), STATIC_FIELD(isFlying),
                    PROP_RO(targetPoint, [](Self& m) { return m.target.point; }),
                    PROP_RO(targetDirection, [](Self& m) { return m.targetDirection(); }),
                    PROP_RO(targetDistance, [](Self& m) { return m.targetDistance(); }), OP(HandleRopeStage),
                    OP(ShootRope), OP(BeginRopeFlyStage), OP(BeginDragStage), OP(RopeFlyStart), OP(Drag),
                    OP(RopeFlying), OP(RopeFlyCancel), OP(RopeFlyFinish), OP(ForceScale), OP(HideShowButtons),
                    OP(ActivateFist), OP(RopeFlyReshoot), OP(ShootTartget))
