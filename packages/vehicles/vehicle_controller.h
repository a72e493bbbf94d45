// VehicleController: drives a car or a bike on the engine's wheels (WheelColliders under the Rigidbody of its
// object). It turns the driver's inputs into motor torque along a torque curve that fades out at the top
// speed, brakes, reverse, a handbrake that lets the rear slide, speed-sensitive steering and a nitro boost,
// and keeps the body on its wheels: anti-roll bars, downforce, a roll limit with a righting torque, level
// flight over jumps and a self-righting after a crash. A bike keeps its physical body upright and leans its
// model into the turns instead, so it never falls over, at rest or in a turn.
//
// Wheels are classified by where they sit on the body: ahead of the body's centre they steer (front), behind
// it they are rear wheels; left or right of the centre line pairs them on an axle. A car has four wheels, a
// bike two (front and rear).
//
// The player's vehicle sets `useInput`: every frame the inputs are read from the controls (see VehicleInput:
// "Vertical" gas and brake, "Horizontal" steering, "Handbrake", "Boost", controller triggers). A control that
// is idle leaves the field alone, so game code (a HUD gas button, a scripted start) may still write the
// inputs while the player's hands are off the keys.
#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core.h"
#include "engine/render/particle_system.h"
#include "packages/vehicles/fresh_state.h"

namespace engine {
class Rigidbody;
class WheelCollider;
}  // namespace engine

namespace pkg {

enum class VehicleType { Car = 0, Bike = 1 };
REFLECT_ENUM(VehicleType, Car, Bike)

// Which wheels the engine drives.
enum class VehicleDrive { Front = 0, Rear = 1, All = 2 };
REFLECT_ENUM(VehicleDrive, Front, Rear, All)

class VehicleController : public engine::Component {
public:
    // ---- Inputs (written every frame while useInput is on and a control is touched; else by game code or
    // AI)
    float gasInput = 0.0f;        // 0..1 throttle
    float brakeInput = 0.0f;      // 0..1 brake; held at a standstill it drives backwards
    float steerInput = 0.0f;      // -1..1, positive steers right
    float handbrakeInput = 0.0f;  // 0..1 locks the rear wheels and loosens their grip (slides, drifts)
    bool boost = false;           // asks for the nitro: it burns the boost tank while on the gas
    bool useInput = false;        // the player drives this vehicle: inputs come from the controls
    bool canControl = true;       // false: no throttle and no steering; the brakes hold the vehicle

    // ---- Set-up
    VehicleType vehicleType = VehicleType::Car;
    VehicleDrive drive = VehicleDrive::Rear;
    float maxSpeed = 150.0f;           // km/h, top speed without boost (150 km/h is about 42 m/s)
    float reverseSpeed = 40.0f;        // km/h, top speed backwards
    float engineTorque = 3200.0f;      // N·m at the driven wheels together, at low speed
    float brakeTorque = 1200.0f;       // N·m per wheel at full brake
    float handbrakeTorque = 5000.0f;   // N·m per rear wheel
    float maxSteerAngle = 35.0f;       // degrees at a standstill
    float highSpeedSteerAngle = 9.0f;  // degrees at top speed: steering gets finer as the speed grows
    float maxLateralAccel = 14.0f;     // m/s²: at speed the steering is kept to turns that need no more
                                       // sideways grip than this (0: no limit)
    float steerSpeed = 160.0f;         // degrees per second the wheels turn towards the wanted angle
    float steerHelper = 0.4f;          // 0..1: share of the body's turn the velocity follows (less drift)
    float stabilityControl = 0.0f;     // 1/s: pulls the turn rate towards the one the steering asks for
                                       // (no spins under hard throttle; 0 off, off with the handbrake)
    float grip = 1.6f;                 // sideways grip of the tyres (1 = the engine's plain grip)
    float handbrakeGrip = 0.55f;       // rear grip times this with the handbrake fully on
    float antiRoll = 12000.0f;         // N per unit of compression difference across an axle (car)
    float downforce = 1.2f;            // N per (m/s)² pressing the body onto the road
    float airDrag = 0.25f;             // N per (m/s)² against the motion
    float maxRollAngle = 28.0f;        // degrees of body roll before a righting torque acts (car)
    float airStability = 2.5f;         // 1/s: how fast pitch and roll spin dies away in the air
    bool autoRight = true;             // a vehicle stuck on its side or roof is put back on its wheels
    float autoRightDelay = 2.0f;       // seconds stuck (slower than 2 m/s and tipped over) before it

    // ---- Boost (nitro)
    float boostMultiplier = 1.5f;      // boostInput at full boost; the engine torque is multiplied by it
    float boostTopSpeedFactor = 1.2f;  // the top speed is multiplied by this at full boost
    float boostCapacity = 6.0f;        // seconds of boost in a full tank
    float boostTank = 6.0f;            // seconds of boost left
    float boostRecharge = 0.4f;        // seconds of boost regained per second while not boosting
    float boostRampTime = 0.35f;       // seconds from no boost to full boost (and back)

    // ---- Bike
    float maxLeanAngle = 38.0f;                // degrees the bike's model leans into a turn at most
    float uprightStrength = 10.0f;             // 1/s: how fast the bike's body returns to upright
    engine::Ref<engine::Transform> leanPivot;  // the bike's model (a child at the body's origin), rolled

    // ---- Effects (optional; found among the children at start when left empty)
    engine::Ref<engine::AudioSource> engineSound;  // looping engine note, pitch follows the rpm
    std::vector<engine::Ref<engine::ParticleSystem>>
        boostParticles;            // exhaust flames, playing while boosting
    float idleRPM = 900.0f;        // engine rpm at rest
    float maxRPM = 6800.0f;        // engine rpm at the top of each gear
    int gears = 5;                 // gears of the automatic gearbox (sound only)
    float minEnginePitch = 0.55f;  // engine note pitch at idle
    float maxEnginePitch = 1.9f;   // engine note pitch at maxRPM

    // ---- State, after the last physics step
    float speed() const { return rt_.speedKmh; }             // km/h, always >= 0
    float forwardSpeed() const { return rt_.forwardSpeed; }  // m/s along the body's forward axis
    float boostInput() const { return 1.0f + rt_.boostLevel * (boostMultiplier - 1.0f); }  // 1 = no boost
    bool boosting() const { return rt_.boostLevel > 0.0f; }
    float topSpeed() const;  // km/h now (boost included)
    float engineRPM() const { return rt_.rpm; }
    int currentGear() const { return rt_.gear; }         // 1.., -1 while reversing
    float steerAngle() const { return rt_.steerAngle; }  // degrees on the front wheels
    float leanAngle() const { return rt_.lean; }         // degrees, positive leans right (bike)
    bool reversing() const { return rt_.reversing; }
    bool isGrounded() const { return rt_.groundedWheels > 0; }
    int groundedWheels() const { return rt_.groundedWheels; }
    int wheelCount() const { return static_cast<int>(parts_.wheels.size()); }

    // ---- Operations
    void RefillBoost() { boostTank = boostCapacity; }
    // Lets go of every input (game code calls it when the player leaves the vehicle).
    void ResetInputs();
    // Puts the vehicle back on its wheels where it stands: heading kept, lifted by a metre, at rest.
    void FlipUpright();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    struct Wheel {
        engine::WheelCollider* collider = nullptr;
        bool front = false, left = false, driven = false;
    };
    struct Parts {
        engine::Rigidbody* body = nullptr;
        std::vector<Wheel> wheels;
        float wheelBase = 2.6f;  // metres between the front and the rear wheels
        bool found = false;
    };
    struct Runtime {
        float speedKmh = 0.0f, forwardSpeed = 0.0f;
        float boostLevel = 0.0f;  // 0..1
        float steerAngle = 0.0f, lean = 0.0f, rpm = 0.0f;
        int gear = 1, groundedWheels = 0;
        bool reversing = false;
        float stuckTime = 0.0f, lastYaw = 0.0f;
        bool hasLastYaw = false;
        // The last values read from the controls: an idle control leaves the inputs to game code.
        float readGas = 0.0f, readBrake = 0.0f, readSteer = 0.0f, readHandbrake = 0.0f;
        bool readBoost = false;
        bool boostSpent = false;  // the tank ran dry: no boost until the boost is let go
    };

    void FindParts();
    void ReadControls();
    void StepBoost(float dt);
    void StepDrive(float dt);
    void StepForces();
    void StepStability(float dt);
    void StepLean(float dt);
    void StepEffects(float dt);

    FreshState<Parts> parts_;
    FreshState<Runtime> rt_;
};

REFLECT_OUT_OF_LINE(VehicleController, FIELD(gasInput), FIELD(brakeInput), FIELD(steerInput),
                    FIELD(handbrakeInput), FIELD(boost), FIELD(useInput), FIELD(canControl),
                    FIELD(vehicleType), FIELD(drive), FIELD(maxSpeed), FIELD(reverseSpeed),
                    FIELD(engineTorque), FIELD(brakeTorque), FIELD(handbrakeTorque), FIELD(maxSteerAngle),
                    FIELD(highSpeedSteerAngle), FIELD(maxLateralAccel), FIELD(steerSpeed), FIELD(steerHelper),
                    FIELD(stabilityControl), FIELD(grip), FIELD(handbrakeGrip), FIELD(antiRoll),
                    FIELD(downforce), FIELD(airDrag), FIELD(maxRollAngle), FIELD(airStability),
                    FIELD(autoRight), FIELD(autoRightDelay), FIELD(boostMultiplier),
                    FIELD(boostTopSpeedFactor), FIELD(boostCapacity), FIELD(boostTank), FIELD(boostRecharge),
                    FIELD(boostRampTime), FIELD(maxLeanAngle), FIELD(uprightStrength), FIELD(leanPivot),
                    FIELD(engineSound), FIELD(boostParticles), FIELD(idleRPM), FIELD(maxRPM), FIELD(gears),
                    FIELD(minEnginePitch), FIELD(maxEnginePitch),
                    PROP_RO(speed, [](Self& v) { return v.speed(); }),
                    PROP_RO(forwardSpeed, [](Self& v) { return v.forwardSpeed(); }),
                    PROP_RO(boostInput, [](Self& v) { return v.boostInput(); }),
                    PROP_RO(boosting, [](Self& v) { return v.boosting(); }),
                    PROP_RO(topSpeed, [](Self& v) { return v.topSpeed(); }),
                    PROP_RO(engineRPM, [](Self& v) { return v.engineRPM(); }),
                    PROP_RO(currentGear, [](Self& v) { return v.currentGear(); }),
                    PROP_RO(steerAngle, [](Self& v) { return v.steerAngle(); }),
                    PROP_RO(leanAngle, [](Self& v) { return v.leanAngle(); }),
                    PROP_RO(reversing, [](Self& v) { return v.reversing(); }),
                    PROP_RO(isGrounded, [](Self& v) { return v.isGrounded(); }), OP(RefillBoost),
                    OP(ResetInputs), OP(FlipUpright))

}  // namespace pkg
