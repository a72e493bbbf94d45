// FlyingCarController: height hold, thrust, attitude and boost of the hover car.
#include "packages/vehicles/flying_car_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "packages/vehicles/vehicle_input.h"
#include "packages/vehicles/weapon_launcher.h"

namespace pkg {

using engine::ForceMode;
using engine::Vector3;
namespace Mathf = engine::Mathf;

namespace {
constexpr float kKmh = 3.6f;
constexpr float kHorizontalResponse = 1.8f;  // 1/s: how fast the horizontal velocity meets the wanted one
constexpr float kVerticalResponse = 4.0f;    // 1/s: the same for the vertical velocity
constexpr float kMaxVerticalAccel = 20.0f;   // m/s²
constexpr float kGroundProbe = 500.0f;       // metres looked down for the ground
constexpr float kFloorBraking = 8.0f;        // m/s²: planned braking of a dive before the minimum height
}  // namespace

void FlyingCarController::HoldHeight(float worldHeight) {
    // Only the altitude cap is applied here; the ground limit waits for FixedUpdate, which knows
    // the terrain below.
    rt_.targetHeight = std::min(worldHeight, maxAltitude);
    // Keeps the first physics step from replacing this height with the one the car is found at.
    rt_.started = true;
}

void FlyingCarController::ResetInputs() {
    gasInput = steerInput = climbInput = 0.0f;
    boost = false;
    rt_.readGas = rt_.readSteer = rt_.readClimb = 0.0f;
    rt_.readBoost = false;
}

void FlyingCarController::Awake() {
    rt_.body = GetComponent<engine::Rigidbody>();
    if (rt_.body) rt_.body->SetUseGravity(false);
}

void FlyingCarController::OnEnable() {
    if (rt_.body) rt_.body->SetUseGravity(false);
    rt_.started = false;  // take the height and heading it is found at
    rt_.boostLevel = 0.0f;
}

void FlyingCarController::OnDisable() {
    if (rt_.body) rt_.body->SetUseGravity(true);  // switched off, it falls like anything else
}

void FlyingCarController::Update() {
    if (useInput) ReadControls();
    for (const auto& ref : boostParticles) {
        engine::ParticleSystem* flames = ref.get();
        if (!flames) continue;
        // Follows the ramped boost level, not the button, so the flames burn on until the level
        // has faded to zero.
        if (boosting() && !flames->isEmitting())
            flames->Play();
        else if (!boosting() && flames->isEmitting())
            flames->Stop();
    }
    if (engine::AudioSource* sound = engineSound.get()) {
        const float share = Mathf::Clamp01(rt_.speedKmh / std::max(maxSpeed, 1.0f));
        // Half of maxSpeed at full boost gives 0.8 + 0.45 + 0.2 = 1.45; the share stops at 1, so
        // the pitch peaks at 1.9.
        sound->pitch = 0.8f + 0.9f * share + 0.2f * rt_.boostLevel;
        if (sound->clip() && !sound->isPlaying() && sound->isActiveAndEnabled()) sound->Play();
    }
}

void FlyingCarController::ReadControls() {
    VehicleInput::EnsureBindings();
    const float climb =
        (VehicleInput::Button("Jump") ? 1.0f : 0.0f) - (VehicleInput::Button("Descend") ? 1.0f : 0.0f);
    VehicleInput::Merge(VehicleInput::Throttle(), rt_.readGas, gasInput);
    VehicleInput::Merge(VehicleInput::Steering(), rt_.readSteer, steerInput);
    VehicleInput::Merge(climb, rt_.readClimb, climbInput);
    VehicleInput::Merge(VehicleInput::Button("Boost"), rt_.readBoost, boost);
}

// Takes the first hit, in the order returned, whose collider is not under the car's own root, as
// the ray starts inside the car.
float FlyingCarController::GroundBelow(const Vector3& at) const {
    const engine::Transform* own = transform()->root();
    const auto hits = engine::Physics::RaycastAll(at, engine::kVec3Down, kGroundProbe, groundMask,
                                                  engine::QueryTriggerInteraction::Ignore);
    for (const engine::RaycastHit& h : hits)
        if (!IsUnder(h.collider->transform(), own)) return h.point.y;
    return -Mathf::Infinity;
}

void FlyingCarController::FixedUpdate() {
    // Without a body, or with a kinematic one, the whole step is skipped, so the boost tank, held
    // height and speed keep their last values.
    if (!rt_.body) Awake();
    engine::Rigidbody* body = rt_.body;
    if (!body || body->isKinematic()) return;
    const float dt = engine::Time::deltaTime();
    const Vector3 pos = body->position();
    const Vector3 v = body->velocity();
    const float ground = GroundBelow(pos);
    const bool overGround = std::isfinite(ground);
    rt_.aboveGround = overGround ? pos.y - ground : kGroundProbe;
    if (!rt_.started) {
        const Vector3 f = transform()->forward();
        rt_.yaw = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
        // With ground at 10 and hoverHeight 4, a car found at 11 rises to 14, while one found at
        // 30 stays there.
        rt_.targetHeight = overGround ? std::max(pos.y, ground + hoverHeight) : pos.y;
        rt_.started = true;
    }
    const float gas = canControl ? Mathf::Clamp(gasInput, -1.0f, 1.0f) : 0.0f;
    const float steer = canControl ? Mathf::Clamp(steerInput, -1.0f, 1.0f) : 0.0f;
    const float climb = canControl ? Mathf::Clamp(climbInput, -1.0f, 1.0f) : 0.0f;

    // Boost.
    const bool burning = boost && canControl && boostTank > 0.0f && gas > 0.1f;
    // The level needs boostRampTime for the full range, so thrust swells and fades instead of
    // jumping; the lower bound avoids dividing by zero.
    rt_.boostLevel =
        Mathf::MoveTowards(rt_.boostLevel, burning ? 1.0f : 0.0f, dt / std::max(boostRampTime, 1e-3f));
    // One second drains per second burnt; at the default recharge of 0.4 an empty tank of 6 takes
    // 15 seconds to fill.
    boostTank =
        burning ? std::max(0.0f, boostTank - dt) : std::min(boostCapacity, boostTank + boostRecharge * dt);

    // Height: climbing and diving move the held height along; with no input the held height is kept.
    const float floor = overGround ? ground + minHeight : -Mathf::Infinity;
    float wantedVy;
    if (std::fabs(climb) > 0.05f) {
        wantedVy = climb > 0.0f ? climb * climbSpeed : climb * diveSpeed;
        // A velocity fading at rate k still covers v / k: rising at 4 m/s, the car holds a height
        // 1 m further up.
        rt_.targetHeight = pos.y + v.y * (1.0f / kVerticalResponse);  // where it settles once let go
    } else {
        // 2 m too low asks for 6 m/s up; 5 m too low would ask for 15 but is capped at climbSpeed.
        wantedVy = Mathf::Clamp((rt_.targetHeight - pos.y) * heightStiffness, -diveSpeed, climbSpeed);
    }
    // The clamped value is stored, so a hill that lifts the floor raises the held height for good.
    rt_.targetHeight = Mathf::Clamp(rt_.targetHeight, floor, maxAltitude);
    // Below the floor this overrides even a full dive, and it may exceed climbSpeed.
    if (pos.y < floor) wantedVy = std::max(wantedVy, (floor - pos.y) * heightStiffness);
    // Never faster down than it can still stop above the floor.
    // (The velocity follows the wanted one a quarter second late: plan from where that lag leaves it.)
    if (overGround) {
        // From v² = 2 * a * s: 10 m above the floor and falling at 8 m/s leaves 10 - 2 = 8 m of
        // room, so at most about 11.3 m/s down. With no room left, no descent is allowed.
        const float room = std::max(0.0f, pos.y - floor + std::min(v.y, 0.0f) / kVerticalResponse);
        wantedVy = std::max(wantedVy, -std::sqrt(2.0f * kFloorBraking * room));
    }
    // Applied last, so the ceiling wins over the climb input and the floor: 2 m too high forces at
    // least 6 m/s down.
    if (pos.y > maxAltitude) wantedVy = std::min(wantedVy, (maxAltitude - pos.y) * heightStiffness);

    // Thrust along the heading; sideways drift dies away at the same rate.
    const float yawRad = rt_.yaw * Mathf::Deg2Rad;
    const Vector3 heading(std::sin(yawRad), 0.0f, std::cos(yawRad));
    const float top = (gas >= 0.0f ? maxSpeed * boostInput() : reverseSpeed) / kKmh;
    const Vector3 flat(v.x, 0.0f, v.z);
    // Subtracting the whole horizontal velocity also brakes the car to a stop when there is no
    // gas.
    Vector3 accel = (heading * (gas * top) - flat) * kHorizontalResponse;
    accel = engine::ClampMagnitude(accel, acceleration * boostInput());
    const float accelY =
        Mathf::Clamp((wantedVy - v.y) * kVerticalResponse, -kMaxVerticalAccel, kMaxVerticalAccel);
    body->AddForce(accel + Vector3(0.0f, accelY, 0.0f), ForceMode::Acceleration);

    // Attitude: heading turned by the steering, banked into the turn, nose dipped while speeding up.
    rt_.yaw = Mathf::Repeat(rt_.yaw + steer * yawSpeed * dt + 180.0f, 360.0f) - 180.0f;
    const float speedShare = Mathf::Clamp01(engine::Magnitude(flat) / std::max(maxSpeed / kKmh, 0.1f));
    // At a standstill a full turn banks 35% of bankAngle, 8.75 of 25 degrees; the rest comes with
    // speed.
    const float roll = -steer * bankAngle * (0.35f + 0.65f * speedShare);
    // Uses the thrust actually applied along the heading, so braking lifts the nose.
    const float pitch =
        Mathf::Clamp(engine::Dot(accel, heading) / std::max(acceleration, 0.1f), -1.0f, 1.0f) * pitchAngle;
    const engine::Quaternion wanted = engine::Euler(pitch, rt_.yaw, roll);
    engine::Quaternion error = wanted * engine::Inverse(body->rotation());
    // q and -q are the same rotation; a positive w picks the short way round, 10 degrees rather
    // than 350.
    if (error.w < 0.0f) error = -error;
    float degrees = 0.0f;
    Vector3 axis(0.0f, 1.0f, 0.0f);
    engine::ToAngleAxis(error, degrees, axis);
    if (!std::isfinite(degrees) || degrees < 1e-3f) degrees = 0.0f;
    // Closes the error over attitudeTime (10 degrees in 0.25 s is 40 degrees per second) and adds
    // the steering rate, so the body does not trail the turning heading.
    const Vector3 omega = axis * (degrees * Mathf::Deg2Rad / std::max(attitudeTime, 0.02f)) +
                          engine::kVec3Up * (steer * yawSpeed * Mathf::Deg2Rad);
    // Applying just the difference replaces whatever spin the body has, including one from a
    // collision.
    const Vector3 change = omega - body->angularVelocity();
    if (engine::SqrMagnitude(change) > 1e-10f) body->AddTorque(change, ForceMode::VelocityChange);
    rt_.speedKmh = engine::Magnitude(v) * kKmh;
}

REFLECT_DEFINE(FlyingCarController)

}  // namespace pkg
