// TankController: a tracked tank on a Rigidbody. The tracks carry the hull on springs (rays to the ground,
// so the hull's own box never rubs on it) and grip the ground: the hull drives forwards and
// backwards along its heading and turns on the spot (or while driving), with no sideways slide; off the
// ground it simply falls. A turret child turns about the hull's vertical towards the aim direction at a
// limited rate, the cannon (a child of the turret) pitches up and down within its limits, and the cannon
// fires a shell through the tank's WeaponLauncher. The road wheels' models spin with their track.
//
// The player's tank sets `useInput`: "Vertical" drives, "Horizontal" turns, the aim follows the main camera
// (the turret turns to the point the camera looks at), "Fire" fires. An idle control leaves the inputs to
// game code.
#pragma once

#include <vector>

#include "engine/core.h"
#include "packages/vehicles/fresh_state.h"
#include "packages/vehicles/weapon_launcher.h"

namespace engine {
class Rigidbody;
}

namespace pkg {

class TankController : public engine::Component {
public:
    // ---- Inputs
    float gasInput = 0.0f;               // -1..1, forwards positive
    float steerInput = 0.0f;             // -1..1, positive turns right (on the spot when not driving)
    bool fireInput = false;              // held: the cannon fires at its weapon's rate
    engine::Vector3 aimDirection{0.0f};  // world direction the turret and cannon turn to (zero: ahead)
    // With useAimPoint the turret and cannon aim at aimPoint instead: the direction is worked out from the
    // cannon every step, so the shot meets the point although the cannon sits off the turret's axis.
    bool useAimPoint = false;
    engine::Vector3 aimPoint{0.0f};
    bool useInput = false;   // the player's tank: controls and camera aim
    bool canControl = true;  // false: tracks stopped, turret still

    // ---- Set-up
    float maxSpeed = 55.0f;           // km/h forwards
    float reverseSpeed = 25.0f;       // km/h backwards
    float acceleration = 6.0f;        // m/s² of the tracks (braking twice as hard)
    float turnSpeed = 55.0f;          // degrees per second at full steer
    float turnAcceleration = 220.0f;  // degrees per second² towards the wanted turn rate
    float trackGrip = 25.0f;          // 1/s: how fast sideways sliding dies out on the ground
    float turretTurnSpeed = 65.0f;    // degrees per second
    float cannonPitchSpeed = 35.0f;   // degrees per second
    float minCannonPitch = -8.0f;     // degrees (negative points down)
    float maxCannonPitch = 22.0f;     // degrees
    float groundProbe = 0.35f;        // metres below the tracks (the object's origin) still counted as ground
    float suspensionSag = 0.08f;      // metres the tracks' springs give under the tank's weight
    float suspensionDamping = 0.7f;   // share of critical damping of those springs
    engine::Vector2 footprint{2.8f, 5.6f};  // metres, width and length of the tracks on the ground
    float recoilImpulse = 6000.0f;          // N·s pushing the hull back per shot
    engine::Ref<engine::Transform> turret;  // turns about the hull's up axis
    engine::Ref<engine::Transform> cannon;  // pitches about its local X axis (a child of the turret)
    engine::Ref<WeaponLauncher> weapons;    // fires the cannon (found on the tank when empty)
    int cannonWeapon = 0;                   // the launcher's weapon index of the cannon
    std::vector<engine::Ref<engine::Transform>> leftWheels, rightWheels;  // road wheel models to spin
    float roadWheelRadius = 0.35f;  // metres, for the spin of the wheel models
    float trackWidth = 2.6f;        // metres between the tracks' centres
    int groundMask = engine::LayerMask::kDefaultRaycastLayers;

    // ---- State
    float speed() const { return rt_.speedKmh; }             // km/h, always >= 0
    float forwardSpeed() const { return rt_.forwardSpeed; }  // m/s along the hull, negative backwards
    float turretAngle() const { return rt_.turretYaw; }      // degrees from the hull's forward, right +
    float cannonPitch() const { return rt_.cannonPitch; }    // degrees, up positive
    bool isGrounded() const { return rt_.grounded; }
    int shotsFired() const {
        return weapons ? weapons->shotsFired(cannonWeapon) : 0;
    }  // cannon shells so far
    // Degrees between where the cannon points and the aim direction.
    float AimError() const;
    // Fires the cannon now when its weapon is ready; true when a shell left.
    bool Fire();
    void ResetInputs();

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    struct Runtime {
        engine::Rigidbody* body = nullptr;
        float turretYaw = 0.0f, cannonPitch = 0.0f;
        float speedKmh = 0.0f, forwardSpeed = 0.0f, yawRate = 0.0f;
        float leftSpin = 0.0f, rightSpin = 0.0f;  // degrees of the wheel models
        bool grounded = false;
        float readGas = 0.0f, readSteer = 0.0f;
        bool readFire = false;
    };
    void ReadControls();
    void StepTracks(float dt);
    void StepTurret(float dt);
    void SpinWheels(float dt);

    FreshState<Runtime> rt_;
};

REFLECT_OUT_OF_LINE(TankController, FIELD(gasInput), FIELD(steerInput), FIELD(fireInput), FIELD(aimDirection),
                    FIELD(useAimPoint), FIELD(aimPoint), FIELD(useInput), FIELD(canControl), FIELD(maxSpeed),
                    FIELD(reverseSpeed), FIELD(acceleration), FIELD(turnSpeed), FIELD(turnAcceleration),
                    FIELD(trackGrip), FIELD(turretTurnSpeed), FIELD(cannonPitchSpeed), FIELD(minCannonPitch),
                    FIELD(maxCannonPitch), FIELD(groundProbe), FIELD(suspensionSag), FIELD(suspensionDamping),
                    FIELD(footprint), FIELD(recoilImpulse), FIELD(turret), FIELD(cannon), FIELD(weapons),
                    FIELD(cannonWeapon), FIELD(leftWheels), FIELD(rightWheels), FIELD(roadWheelRadius),
                    FIELD(trackWidth), FIELD(groundMask), PROP_RO(speed, [](Self& t) { return t.speed(); }),
                    PROP_RO(forwardSpeed, [](Self& t) { return t.forwardSpeed(); }),
                    PROP_RO(turretAngle, [](Self& t) { return t.turretAngle(); }),
                    PROP_RO(cannonPitch, [](Self& t) { return t.cannonPitch(); }),
                    PROP_RO(isGrounded, [](Self& t) { return t.isGrounded(); }),
                    PROP_RO(shotsFired, [](Self& t) { return t.shotsFired(); }), OP(Fire), OP(ResetInputs))

}  // namespace pkg
