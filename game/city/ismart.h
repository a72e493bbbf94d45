// ISMART: the driver of a chase car (the police cars) on the engine's wheels, apart from the traffic
// package's lane driver. Each physics step it aims the front wheels at a point beside its chase target and
// runs the gearbox, the engine sound and, for police cars, the switch between a calm patrol set-up and an
// aggressive chase set-up by the distance to the target. Each frame it casts its probes once (a centre probe
// ahead and, chasing, four side probes) and, in a pass per wheel, pushes the driven wheels, brakes and
// (after long blocking) backs off when the centre probe is blocked, and swerves away from what the side
// probes see.
//
// Wheels are the WheelColliders under the car in hierarchy order: 0 and 1 front, 2 and 3 rear.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/reflection.h"
#include "game/city/police_addons.h"

namespace engine {
class AudioSource;
class Rigidbody;
class WheelCollider;
}  // namespace engine

class WayRoad;

// A piecewise-linear curve of (time, value) keys, constant before the first and after the last key.
struct PowerCurve {
    std::vector<engine::Vector2> keys;
    float Evaluate(float t) const;
};

class ISMART : public engine::Component {
public:
    enum class CType : int32_t { NormalCar = 0, SportCar = 1, Truck = 2, Police = 3, Custom = 4 };
    enum class WDriveType : int32_t {
        RearWheelDrive = 0,
        FrontWheelDrive = 1,
        Wheeled8x8 = 2,
        AllWheelDrive = 3
    };
    enum class Rays : int32_t { No = 0, Yes = 1 };

    float customMaxSpeed = 20;  // m/s, the limit the patrol and chase set-ups install
    CType CarType = CType::NormalCar;
    WDriveType driveType = WDriveType::RearWheelDrive;
    Rays rayMod = Rays::No;   // side probes
    int HitLayer = ~0;        // what the probes hit
    bool DynamicRay = false;  // centre probe along forward x speed (no direction at standstill)
    bool Restart = false;     // turn the car when stuck for long
    int StackTime = 1000;     // stuck-counter threshold (blocked wheel passes)
    int stack = 0;            // stuck counter
    float AngleStack = 0;     // degrees per second of the stuck turn
    PowerCurve power{{{0.0f, 5000.0f}, {8000.0f, 0.0f}}};  // extra shift-up rpm by torque
    float torque = 350;                                    // N·m on each driven wheel
    float tmptorque = 350;                                 // the torque to restore after braking or backing
    float maxSpeed = 50;                                   // m/s velocity clamp
    float maxAngle = 45;                                   // degrees of steering
    float brakeTorque = 7500;                              // N·m when braking
    float SmoothSteerAngle = 0.3f;                         // base of the side-probe swerve angles
    float RaySize = 10;                                    // m, probe length
    float RayAngle = 35;                                   // degrees, outer side-probe angle
    float RayHeight = 0.8f;  // m above the car's origin the probes start (the origin is on the ground)
    engine::Ref<engine::GameObject> BrakeLights;                 // shown while braking
    std::vector<engine::Ref<engine::WheelCollider>> m_Wheels;    // found at start
    std::vector<engine::Ref<engine::GameObject>> m_WheelMeshes;  // not used
    engine::Prefab wheelShape;                // tyre put under every wheel (a plain tyre when empty)
    engine::Ref<engine::Rigidbody> rb;        // the car's body
    engine::AudioClipPtr EngineAudio;         // engine loop
    engine::Ref<engine::AudioSource> audioS;  // plays the engine loop
    int currentGear = 0;
    std::vector<float> gears{10, 9, 6, 4.5f, 3, 2.5f};  // ratios
    bool NeutralGear = true;
    bool automaticGear = true;
    float shiftTime = 0;
    float shiftDelay = 0;  // level time before which no shift is accepted
    float shiftDownRPM = 1500;
    float shiftUpRPM = 2500;
    float accel = 0;     // Speed x gear ratio
    float Speed = 0;     // km/h
    float angle = 0;     // target steer angle, degrees
    float Rpm = 0;       // rpm of wheel 0 x 3.14
    float MotorRPM = 0;  // Rpm x gear ratio
    float criticalSpeed = 5;
    int stepsBelow = 5;
    int stepsAbove = 1;
    bool Brake = false;
    bool Slow = false;
    bool FindWaypoint = false;
    bool RotateNextWaypoint = false;  // the traffic spawner's waypoints are not used by this game
    engine::Ref<WayRoad> Waypoints;   // assigned road (not followed)
    int currentWaypoint = 0, currentWaypoint2 = 0;  // not used
    float distance = 0;                             // not used
    bool Parking = false;                           // full brakes, no torque, wheels straight
    bool ParkingOnEnd = false;                      // not used
    float alt = 0;                                  // not used
    float NextWay = 3;                              // not used
    bool DynamicNextWay = false;                    // not used
    float NextWayDynamic = 0;                       // not used
    engine::Ref<engine::GameObject> closestWay;     // not used
    engine::Ref<engine::GameObject> NextTargetWay;  // see RotateNextWaypoint
    PoliceAddons policeAddons;
    int i = 0;                                                                      // not used
    bool RayC = false, RayLF = false, RayLN = false, RayRN = false, RayRF = false;  // last probe results
    bool initialized = false;                                                       // start-up done

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void ShiftUp();
    void ShiftDown();

    // Rays the probes cast in the last frame's wheel passes (the centre probe and, in the chase set-up, the
    // four side probes: five at most, however many wheels).
    int probesLastFrame() const { return probesLastFrame_; }

    // The built-in tyre ("FamilyCarTyre"): a dark cylinder across the wheel's axle.
    static const engine::Prefab& FamilyCarTyre();

private:
    void WheelPass(int w, float probeLength, const engine::Vector3& centreDirection);
    void CustomNavigation();
    void EngineSound();
    void AutomaticGearbox();
    void PoliceSetUp();
    void SteerFront(float degrees);
    void ShowBrakeLights(bool on);
    void PlaceTyres();
    bool Probe(const engine::Vector3& direction, float length);
    engine::WheelCollider* Wheel(int index) const;

    // Whether this frame's centre probe has been cast yet, and what it saw.
    enum class Looked { No, Clear, Blocked };
    bool CentreBlocked(const engine::Vector3& direction, float length);

    Looked centreProbe_ = Looked::No;
    bool sideLooked_ = false;  // this frame's side probes are in RayRN, RayRF, RayLN, RayLF
    int probesCast_ = 0, probesLastFrame_ = 0;
};

REFLECT_ENUM(ISMART::CType, NormalCar, SportCar, Truck, Police, Custom)
REFLECT_ENUM(ISMART::WDriveType, RearWheelDrive, FrontWheelDrive, Wheeled8x8, AllWheelDrive)
REFLECT_ENUM(ISMART::Rays, No, Yes)
REFLECT_OUT_OF_LINE(ISMART, FIELD(customMaxSpeed), FIELD(CarType), FIELD(driveType), FIELD(rayMod),
                    FIELD(HitLayer), FIELD(DynamicRay), FIELD(Restart), FIELD(StackTime), FIELD(stack),
                    FIELD(AngleStack), FIELD(torque), FIELD(tmptorque), FIELD(maxSpeed), FIELD(maxAngle),
                    FIELD(brakeTorque), FIELD(SmoothSteerAngle), FIELD(RaySize), FIELD(RayAngle),
                    FIELD(RayHeight), FIELD(BrakeLights), FIELD(m_Wheels), FIELD(rb), FIELD(audioS),
                    FIELD(currentGear), FIELD(gears), FIELD(NeutralGear), FIELD(automaticGear),
                    FIELD(shiftTime), FIELD(shiftDelay), FIELD(shiftDownRPM), FIELD(shiftUpRPM), FIELD(accel),
                    FIELD(Speed), FIELD(angle), FIELD(Rpm), FIELD(MotorRPM), FIELD(criticalSpeed),
                    FIELD(stepsBelow), FIELD(stepsAbove), FIELD(Brake), FIELD(Slow), FIELD(FindWaypoint),
                    FIELD(RotateNextWaypoint), FIELD(Waypoints), FIELD(currentWaypoint),
                    FIELD(currentWaypoint2), FIELD(distance), FIELD(Parking), FIELD(ParkingOnEnd), FIELD(alt),
                    FIELD(NextWay), FIELD(DynamicNextWay), FIELD(NextWayDynamic), FIELD(closestWay),
                    FIELD(NextTargetWay), PROP_RO(policeAddons, [](Self& s) { return &s.policeAddons; }),
                    FIELD(i), FIELD(RayC), FIELD(RayLF), FIELD(RayLN), FIELD(RayRN), FIELD(RayRF),
                    FIELD(initialized), OP(ShiftUp), OP(ShiftDown))
