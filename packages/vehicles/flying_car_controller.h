// FlyingCarController: a hover car on a Rigidbody without gravity. With no input it hovers where it is (it
// holds the height it was left at, never closer to the ground than minHeight); it climbs and dives, yaws,
// thrusts forwards and backwards, and boosts. It banks into turns and dips its nose when it speeds up; the
// body's attitude is steered directly, so it never tumbles. Colliding with a wall stops it like any body.
//
// The player's flying car sets `useInput`: "Vertical" thrust, "Horizontal" yaw, "Jump" (Space, A) climbs,
// "Descend" (C, left shoulder) dives, "Boost" (Left Shift, B) boosts. An idle control leaves the input field
// to game code.
#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/render/particle_system.h"
#include "packages/vehicles/fresh_state.h"

namespace engine {
class Rigidbody;
}  // namespace engine

namespace pkg {

class FlyingCarController : public engine::Component {
public:
    // ---- Inputs
    float gasInput = 0.0f;    // -1..1 thrust, forwards positive
    float steerInput = 0.0f;  // -1..1 yaw, positive turns right
    float climbInput = 0.0f;  // -1..1 climb (positive) or dive
    bool boost = false;       // afterburner while the boost tank lasts
    bool useInput = false;    // the player flies it: inputs come from the controls
    bool canControl = true;   // false: it hovers in place and ignores the inputs

    // ---- Set-up
    float maxSpeed = 140.0f;       // km/h forwards without boost
    float reverseSpeed = 45.0f;    // km/h backwards
    float acceleration = 14.0f;    // m/s² of thrust (times boostInput while boosting)
    float climbSpeed = 10.0f;      // m/s up at full climb
    float diveSpeed = 14.0f;       // m/s down at full dive
    float yawSpeed = 85.0f;        // degrees per second at full steer
    float hoverHeight = 4.0f;      // metres above the ground it rises to when started near the ground
    float minHeight = 1.5f;        // metres above the ground it never goes below
    float maxAltitude = 220.0f;    // metres of world height it never climbs above
    float heightStiffness = 3.0f;  // 1/s: how fast a height error closes
    float bankAngle = 25.0f;       // degrees of roll into a full turn
    float pitchAngle = 9.0f;       // degrees the nose dips at full thrust
    float attitudeTime = 0.25f;    // seconds the body takes to settle on a new attitude
    int groundMask = engine::LayerMask::kDefaultRaycastLayers;  // what counts as ground below it

    // ---- Boost
    float boostMultiplier = 1.5f;  // boostInput at full boost: thrust and top speed times it
    float boostCapacity = 6.0f;    // seconds of boost in a full tank
    float boostTank = 6.0f;        // seconds left
    float boostRecharge = 0.4f;    // seconds regained per second while not boosting
    float boostRampTime = 0.35f;   // seconds from no boost to full boost

    // ---- Effects (optional)
    std::vector<engine::Ref<engine::ParticleSystem>> boostParticles;  // afterburner flames while boosting
    engine::Ref<engine::AudioSource> engineSound;                     // pitch follows the speed

    // ---- State
    float speed() const { return rt_.speedKmh; }  // km/h, always >= 0
    float boostInput() const { return 1.0f + rt_.boostLevel * (boostMultiplier - 1.0f); }
    bool boosting() const { return rt_.boostLevel > 0.0f; }
    float targetHeight() const { return rt_.targetHeight; }      // world height held with no climb input
    float heightAboveGround() const { return rt_.aboveGround; }  // metres (a large value over nothing)
    float heading() const { return rt_.yaw; }                    // degrees about the vertical

    // Holds `worldHeight` from now on (within the ground and altitude limits).
    void HoldHeight(float worldHeight);
    void ResetInputs();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    struct Runtime {
        engine::Rigidbody* body = nullptr;
        bool started = false;
        float targetHeight = 0.0f, aboveGround = 1000.0f, yaw = 0.0f, speedKmh = 0.0f;
        float boostLevel = 0.0f;
        float readGas = 0.0f, readSteer = 0.0f, readClimb = 0.0f;
        bool readBoost = false;
    };
    void ReadControls();
    float GroundBelow(const engine::Vector3& at) const;  // world height of the ground (-inf over nothing)

    FreshState<Runtime> rt_;
};

REFLECT_OUT_OF_LINE(FlyingCarController, FIELD(gasInput), FIELD(steerInput), FIELD(climbInput), FIELD(boost),
                    FIELD(useInput), FIELD(canControl), FIELD(maxSpeed), FIELD(reverseSpeed),
                    FIELD(acceleration), FIELD(climbSpeed), FIELD(diveSpeed), FIELD(yawSpeed),
                    FIELD(hoverHeight), FIELD(minHeight), FIELD(maxAltitude), FIELD(heightStiffness),
                    FIELD(bankAngle), FIELD(pitchAngle), FIELD(attitudeTime), FIELD(groundMask),
                    FIELD(boostMultiplier), FIELD(boostCapacity), FIELD(boostTank), FIELD(boostRecharge),
                    FIELD(boostRampTime), FIELD(boostParticles), FIELD(engineSound),
                    PROP_RO(speed, [](Self& f) { return f.speed(); }),
                    PROP_RO(boostInput, [](Self& f) { return f.boostInput(); }),
                    PROP_RO(boosting, [](Self& f) { return f.boosting(); }),
                    PROP_RO(targetHeight, [](Self& f) { return f.targetHeight(); }),
                    PROP_RO(heightAboveGround, [](Self& f) { return f.heightAboveGround(); }), OP(HoldHeight),
                    OP(ResetInputs))

}  // namespace pkg
