// Climbing: the robot on a wall. Started by the rope's arrival (or a tutorial), it keeps the robot facing
// the wall, moves it across the wall with the stick ("Horizontal", "Vertical"), presses it into the wall,
// and ends either with a pull over the top edge when the head clears it, with the drop button, or by
// climbing down onto the ground. Gravity (off since the rope's flight) comes back on at the end.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "game/traversal/climbing_sensors.h"
#include "packages/character/character_input.h"

class Climbing : public engine::Component {
public:
    bool startClimbing = false;         // the robot climbs (set by the rope or a tutorial)
    engine::Ref<engine::Rigidbody> rb;  // the robot's body (found at start)
    float climbSpeed = 4.0f;            // m/s across the wall at full tilt
    engine::Vector3 wallNormal{0.0f};   // not used
    float climbDotParameter = 0.5f;     // |normal · up| below this is wall
    engine::Vector3 WallNormal{0.0f};   // this step's wall contacts, summed, then unit
    bool reverseTurn = false;           // the contacts disagree (a corner): no pressing in
    bool tweening = false;              // the pull over the top edge is running
    engine::Ref<ClimbingSensors> climbingSensors;
    bool hasWall = false;  // last sensor result
    engine::Ref<engine::Animator> MainAnimator;
    float ClimbingForwardSpeed = 3.0f;                     // m/s into the wall
    engine::Ref<engine::GameObject> jumpButton;            // hidden while climbing
    engine::Ref<engine::GameObject> transformationButton;  // hidden while climbing
    engine::Ref<engine::GameObject> dropButton;            // shown while climbing
    engine::Vector3 zeroVector{0.0f};
    engine::Vector3 upVector{0.0f, 1.0f, 0.0f};
    engine::Ref<pkg::CharacterInput> TP_Input;  // the character input (found at start)

    // The drop button: lets go of the wall.
    void JumpExitClimbing();
    bool IsClimbAngle(engine::Vector3 normal) const;
    void CheckClimbSensors();

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnAnimatorMove() override;

protected:
    // What differs in the tutorial's reduced climbing.
    virtual bool ShowsButtons() const { return true; }
    virtual engine::Vector3 UpDirection() const { return upVector; }
    virtual void EndAfterPull() { EndClimb(true); }
    virtual void DropExit() {
        if (startClimbing) EndClimb(true);
    }
    // Steps 1-3 of the end (trigger, gravity, controls) and, when `full`, the upright stance and buttons.
    void EndClimb(bool full);
    void FaceWall(const engine::Collision& collision);

private:
    bool wasClimbing_ = false;
};

REFLECT_OUT_OF_LINE(Climbing, FIELD(startClimbing), FIELD(rb), FIELD(climbSpeed), FIELD(wallNormal),
                    FIELD(climbDotParameter), FIELD(WallNormal), FIELD(reverseTurn), FIELD(tweening),
                    FIELD(climbingSensors), FIELD(hasWall), FIELD(MainAnimator), FIELD(ClimbingForwardSpeed),
                    FIELD(jumpButton), FIELD(transformationButton), FIELD(dropButton), FIELD(zeroVector),
                    FIELD(upVector), FIELD(TP_Input), OP(JumpExitClimbing), OP(IsClimbAngle),
                    OP(CheckClimbSensors))
