// Rope: the visible rope the hero shoots from the hand. A shot grows out of the hand as a coil (drawn up to
// the line material's "_Progress"), straightens, and then stays attached to its point or object, or, for a
// miss, shrinks back to the hand and vanishes. It pulls nothing: the rope moves (RopeManager, RopeDrag) move
// the hero and only ask this line to show the shot. Phases run on the game clock, so they stop in a pause.
#pragma once

#include <memory>
#include <vector>

#include "engine/core.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "game/traversal/rope_points_maker.h"

class Rope : public engine::Component {
public:
    // Phases of a shot. `decreasing` is the attached phase (the line follows its target), `dragDecreasing`
    // the retract; `fail` is never entered.
    enum class State {
        disabled = 0,
        increasing = 1,
        straightening = 2,
        decreasing = 3,
        dragDecreasing = 4,
        fail = 5
    };

    engine::Ref<engine::Transform> HookPlaceholder;  // the hand; the rope object is moved there every frame
    State state = State::disabled;
    float StartDelay = 0.0f;          // kept for the scene's settings; shots start at once
    float increasingTime = 0.5f;      // s for the coil to grow (each shot sets it)
    float straighteningTime = 0.5f;   // s for the coil to straighten (each shot sets it)
    float dragDecreasingTime = 0.1f;  // s for the retract
    float startTime = 0.0f;           // game time the current shot (or retract) began
    bool failShoot = false;           // a miss: retract after straightening
    engine::Vector3 staticTarget{0.0f};
    engine::Ref<engine::Transform> movingTarget;  // the target object, if any
    engine::Vector3 offset{0.0f};                 // added to the moving target's position
    std::shared_ptr<engine::Material> mat;        // the line's material, carrying "_Progress"
    engine::Ref<engine::LineRenderer> lr;         // the drawn line (this object's)
    RopePointsMaker maker;                        // the coil builder
    float t = 0.0f;                               // progress of the current phase, 0..1

    // Where the rope ends: the moving target's position plus `offset`, else the fixed point.
    engine::Vector3 target() const;
    bool RopeEnabled() const;

    // Shoots at a fixed point; nothing happens for a point within 1 unit of the hand. `useDelay` is
    // accepted and has no effect.
    void ShootTarget(engine::Vector3 point, float incTime, float strTime, bool useDelay);
    // Shoots at an object; the end follows it (its position plus `targetOffset`).
    void ShootMovingTarget(engine::Transform* targetNode, engine::Vector3 targetOffset, float incTime,
                           float strTime, bool useDelay);
    // A miss: reaches `maxDistance` along `direction`, then retracts without attaching.
    void ShootFail(engine::Vector3 direction, float maxDistance, float incTime, float strTime, bool useDelay);
    void Disable();                       // gone at once
    void Decrease();                      // starts the retract now
    void SetRopeExpandProgress(float n);  // the drawn fraction of the line

    void Awake() override;
    void Update() override;

private:
    void FollowHand();
    void Launch(float distance);
    void SetLine(const std::vector<engine::Vector3>& points);

    std::vector<engine::Vector3> scratch_;  // the straightening points, reused every frame
};

REFLECT_ENUM(Rope::State, disabled, increasing, straightening, decreasing, dragDecreasing, fail)

REFLECT_OUT_OF_LINE(Rope, FIELD(HookPlaceholder), FIELD(state), FIELD(StartDelay), FIELD(increasingTime),
                    FIELD(straighteningTime), FIELD(dragDecreasingTime), FIELD(startTime), FIELD(failShoot),
                    FIELD(staticTarget), FIELD(movingTarget), FIELD(offset), FIELD(lr), FIELD(t),
                    PROP_RO(target, [](Self& r) { return r.target(); }),
                    PROP_RO(RopeEnabled, [](Self& r) { return r.RopeEnabled(); }), OP(ShootTarget),
                    OP(ShootFail), OP(Disable), OP(Decrease), OP(SetRopeExpandProgress))
