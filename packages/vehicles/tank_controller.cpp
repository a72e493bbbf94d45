// TankController: tracks, turret and cannon aim, firing and the road wheels' spin.
#include "packages/vehicles/tank_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "packages/vehicles/vehicle_input.h"
#include "packages/vehicles/weapon_launcher.h"

namespace pkg {

using engine::ForceMode;
using engine::Vector3;
namespace Mathf = engine::Mathf;

namespace {
constexpr float kKmh = 3.6f;
constexpr float kAimRange = 400.0f;  // metres looked along the camera for the aim point
constexpr float kProbeLift = 0.9f;   // metres above the tracks the ground rays start (inside the hull)
constexpr int kSprings = 6;          // suspension points, three per track
constexpr float kGravity = 9.81f;
}  // namespace

void TankController::ResetInputs() {
    gasInput = steerInput = 0.0f;
    fireInput = false;
    rt_.readGas = rt_.readSteer = 0.0f;
    rt_.readFire = false;
}

void TankController::Awake() {
    rt_.body = GetComponent<engine::Rigidbody>();
    if (!weapons) weapons = GetComponentInChildren<WeaponLauncher>(true);
}

float TankController::AimError() const {
    const engine::Transform* barrel = cannon ? cannon.get() : (turret ? turret.get() : transform());
    const Vector3 aim = engine::SqrMagnitude(aimDirection) > 1e-8f ? aimDirection : transform()->forward();
    return engine::Angle(barrel->forward(), aim);
}

bool TankController::Fire() {
    WeaponLauncher* launcher = weapons.get();
    if (!launcher || !launcher->LaunchWeapon(cannonWeapon)) return false;
    // The recoil rocks the hull back from the muzzle.
    const engine::Transform* muzzle = launcher->weapons[static_cast<size_t>(cannonWeapon)].muzzle.get();
    if (!muzzle) muzzle = cannon ? cannon.get() : transform();
    if (rt_.body && recoilImpulse > 0.0f)
        rt_.body->AddForceAtPosition(-muzzle->forward() * recoilImpulse, muzzle->position(),
                                     ForceMode::Impulse);
    return true;
}

// ---- controls
// ----------------------------------------------------------------------------------------------

void TankController::Update() {
    if (useInput) ReadControls();
    if (fireInput && canControl) Fire();
}

void TankController::ReadControls() {
    VehicleInput::EnsureBindings();
    VehicleInput::Merge(VehicleInput::Throttle(), rt_.readGas, gasInput);
    VehicleInput::Merge(VehicleInput::Steering(), rt_.readSteer, steerInput);
    VehicleInput::Merge(VehicleInput::Button("Fire"), rt_.readFire, fireInput);
    // Aim where the camera looks: the first thing along its view that is not this tank.
    if (const engine::Camera* cam = engine::Camera::main()) {
        const engine::Transform* ct = cam->transform();
        const engine::Transform* own = transform()->root();
        Vector3 point = ct->position() + ct->forward() * kAimRange;
        for (const engine::RaycastHit& h :
             engine::Physics::RaycastAll(ct->position(), ct->forward(), kAimRange, groundMask,
                                         engine::QueryTriggerInteraction::Ignore)) {
            if (IsUnder(h.collider->transform(), own)) continue;
            point = h.point;
            break;
        }
        aimPoint = point;
        useAimPoint = true;
    }
}

// ---- physics step
// --------------------------------------------------------------------------------------------

void TankController::FixedUpdate() {
    if (!rt_.body) Awake();
    if (!rt_.body || rt_.body->isKinematic()) return;
    const float dt = engine::Time::deltaTime();
    StepTracks(dt);
    StepTurret(dt);
    SpinWheels(dt);
}

void TankController::StepTracks(float dt) {
    engine::Rigidbody& body = *rt_.body;
    const engine::Transform* t = transform();
    const engine::Transform* own = t->root();
    const Vector3 v = body.velocity();
    rt_.speedKmh = engine::Magnitude(v) * kKmh;

    // The tracks carry the hull on six springs (three along each track): a ray down from above each point
    // finds the ground, and the spring pushes along the hull's up axis (the ground's normal is only used
    // for the driving plane, so a ray that grazes an edge cannot kick the hull sideways).
    Vector3 normal(0.0f);
    int contacts = 0;
    const Vector3 hullUp = t->up();
    const float share = body.mass() / static_cast<float>(kSprings);
    const float stiffness = share * kGravity / std::max(suspensionSag, 0.01f);      // N/m per spring
    const float damping = 2.0f * suspensionDamping * std::sqrt(stiffness * share);  // N·s/m per spring
    const float rest = kProbeLift + std::max(suspensionSag, 0.01f);  // spring length without load
    const float hx = footprint.x * 0.38f, hz = footprint.y * 0.38f;
    for (int i = 0; i < kSprings; ++i) {
        const Vector3 local((i % 2 == 0 ? -1.0f : 1.0f) * hx, kProbeLift,
                            (static_cast<float>(i / 2) - 1.0f) * hz);
        const Vector3 from = t->TransformPoint(local);
        for (const engine::RaycastHit& h :
             engine::Physics::RaycastAll(from, -hullUp, kProbeLift + groundProbe, groundMask,
                                         engine::QueryTriggerInteraction::Ignore)) {
            if (IsUnder(h.collider->transform(), own)) continue;
            const float closing = engine::Dot(body.GetPointVelocity(h.point), hullUp);
            const float force = std::clamp(stiffness * (rest - h.distance) - damping * closing, 0.0f,
                                           share * kGravity * 6.0f);
            body.AddForceAtPosition(hullUp * force, h.point);
            normal += h.normal.y > 0.5f ? h.normal : hullUp;
            ++contacts;
            break;
        }
    }
    rt_.grounded = contacts > 0;
    rt_.forwardSpeed = engine::Dot(v, t->forward());
    if (!rt_.grounded) {
        rt_.yawRate = engine::Dot(body.angularVelocity(), t->up());
        return;  // off the ground the tracks do nothing
    }
    const Vector3 up = engine::Normalized(normal);
    const Vector3 fwd = engine::Normalized(engine::ProjectOnPlane(t->forward(), up));
    const float gas = canControl ? Mathf::Clamp(gasInput, -1.0f, 1.0f) : 0.0f;
    const float steer = canControl ? Mathf::Clamp(steerInput, -1.0f, 1.0f) : 0.0f;

    // Along the tracks: towards the wanted speed (braking twice as hard); across them: no slide.
    const float along = engine::Dot(v, fwd);
    const float across = engine::Dot(v, up);
    const Vector3 side = v - fwd * along - up * across;
    const float wanted = gas >= 0.0f ? gas * maxSpeed / kKmh : gas * reverseSpeed / kKmh;
    const bool slowing = std::fabs(wanted) < std::fabs(along) || wanted * along < 0.0f;
    const float newAlong = Mathf::MoveTowards(along, wanted, acceleration * (slowing ? 2.0f : 1.0f) * dt);
    const Vector3 newV = fwd * newAlong + side * std::max(0.0f, 1.0f - trackGrip * dt) + up * across;
    const Vector3 dv = newV - v;
    if (engine::SqrMagnitude(dv) > 1e-8f) body.AddForce(dv, ForceMode::VelocityChange);
    rt_.forwardSpeed = newAlong;

    // Turning: the tracks run against each other, so the hull turns on the spot.
    const float yawRate = engine::Dot(body.angularVelocity(), up);
    const float newRate = Mathf::MoveTowards(yawRate, steer * turnSpeed * Mathf::Deg2Rad,
                                             turnAcceleration * Mathf::Deg2Rad * dt);
    if (std::fabs(newRate - yawRate) > 1e-5f)
        body.AddTorque(up * (newRate - yawRate), ForceMode::VelocityChange);
    rt_.yawRate = newRate;
}

void TankController::StepTurret(float dt) {
    engine::Transform* top = turret.get();
    if (!top || !canControl) return;
    if (useAimPoint) {
        const engine::Transform* pivot = cannon ? cannon.get() : top;
        const Vector3 d = aimPoint - pivot->position();
        if (engine::SqrMagnitude(d) > 0.25f) aimDirection = engine::Normalized(d);
    }
    const Vector3 aim = engine::SqrMagnitude(aimDirection) > 1e-8f ? engine::Normalized(aimDirection)
                                                                   : transform()->forward();
    // Turret: the aim's heading in the hull's axes.
    const Vector3 inHull = transform()->InverseTransformDirection(aim);
    if (inHull.x * inHull.x + inHull.z * inHull.z > 1e-8f) {
        const float yaw = std::atan2(inHull.x, inHull.z) * Mathf::Rad2Deg;
        rt_.turretYaw = rt_.turretYaw +
                        Mathf::MoveTowards(0.0f, Mathf::DeltaAngle(rt_.turretYaw, yaw), turretTurnSpeed * dt);
        rt_.turretYaw = Mathf::DeltaAngle(0.0f, rt_.turretYaw);
    }
    top->SetLocalRotation(engine::AngleAxis(rt_.turretYaw, engine::kVec3Up));
    // Cannon: the aim's elevation seen from the turret.
    if (engine::Transform* barrel = cannon.get()) {
        const Vector3 inTurret = top->InverseTransformDirection(aim);
        const float flat = std::sqrt(inTurret.x * inTurret.x + inTurret.z * inTurret.z);
        const float pitch =
            Mathf::Clamp(std::atan2(inTurret.y, flat) * Mathf::Rad2Deg, minCannonPitch, maxCannonPitch);
        rt_.cannonPitch = Mathf::MoveTowards(rt_.cannonPitch, pitch, cannonPitchSpeed * dt);
        barrel->SetLocalRotation(engine::AngleAxis(-rt_.cannonPitch, engine::kVec3Right));
    }
}

void TankController::SpinWheels(float dt) {
    // Each track runs at the hull's speed plus or minus its share of the turn.
    const float half = trackWidth * 0.5f;
    const float left = rt_.forwardSpeed + rt_.yawRate * half;
    const float right = rt_.forwardSpeed - rt_.yawRate * half;
    const float r = std::max(roadWheelRadius, 0.05f);
    rt_.leftSpin = Mathf::Repeat(rt_.leftSpin + left / r * Mathf::Rad2Deg * dt, 360.0f);
    rt_.rightSpin = Mathf::Repeat(rt_.rightSpin + right / r * Mathf::Rad2Deg * dt, 360.0f);
    const engine::Quaternion lying = engine::Euler(0.0f, 0.0f, 90.0f);  // a cylinder laid along X
    for (auto& w : leftWheels)
        if (w) w->SetLocalRotation(engine::AngleAxis(rt_.leftSpin, engine::kVec3Right) * lying);
    for (auto& w : rightWheels)
        if (w) w->SetLocalRotation(engine::AngleAxis(rt_.rightSpin, engine::kVec3Right) * lying);
}

REFLECT_DEFINE(TankController)

}  // namespace pkg
