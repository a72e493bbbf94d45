// VehicleController: controls, boost, the drive line, road forces, stability and the bike's lean.
//
// [SECTION] Set-up      wheels found and classified
// [SECTION] Controls    reading the player's controls
// [SECTION] Step        one physics step: boost, drive, forces, stability, lean
// [SECTION] Effects     engine note and boost flames
#include "packages/vehicles/vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "packages/vehicles/vehicle_input.h"

namespace pkg {

using engine::ForceMode;
using engine::Vector3;
namespace Mathf = engine::Mathf;

namespace {

constexpr float kKmh = 3.6f;           // km/h per m/s
constexpr float kStopSpeed = 0.8f;     // m/s: slower than this the brake pedal turns into reverse
constexpr float kParkSpeed = 0.3f;     // m/s: slower than this with no pedal the brakes hold the vehicle
constexpr float kGravity = 9.81f;      // m/s²
constexpr float kRightingRate = 6.0f;  // 1/s: how fast a roll beyond the limit is taken back

// The share of the engine torque available at `x` = speed / top speed: full low down, fading out steeply
// near the top so the vehicle settles at (just under) its top speed instead of creeping past it.
float TorqueCurve(float x) {
    if (x >= 1.0f) return 0.0f;
    const float x2 = x * x;
    return Mathf::Clamp01(1.0f - x2 * x2);
}

}  // namespace

float VehicleController::topSpeed() const {
    return maxSpeed * (1.0f + rt_.boostLevel * (boostTopSpeedFactor - 1.0f));
}

void VehicleController::ResetInputs() {
    gasInput = brakeInput = steerInput = handbrakeInput = 0.0f;
    boost = false;
    rt_.readGas = rt_.readBrake = rt_.readSteer = rt_.readHandbrake = 0.0f;
    rt_.readBoost = false;
}

void VehicleController::FlipUpright() {
    if (!parts_.body) return;
    engine::Transform* t = transform();
    Vector3 heading = t->forward();
    heading.y = 0.0f;
    if (engine::SqrMagnitude(heading) < 1e-4f) heading = Vector3(t->up().x, 0.0f, t->up().z);
    if (engine::SqrMagnitude(heading) < 1e-4f) heading = engine::kVec3Forward;
    parts_.body->SetPosition(t->position() + Vector3(0.0f, 1.0f, 0.0f));
    parts_.body->SetRotation(engine::LookRotation(engine::Normalized(heading)));
    parts_.body->SetVelocity(Vector3(0.0f));
    parts_.body->SetAngularVelocity(Vector3(0.0f));
    rt_.stuckTime = 0.0f;
    rt_.hasLastYaw = false;
}

// [SECTION] Set-up -----------------------------------------------------------------------------------------

void VehicleController::Awake() { FindParts(); }

void VehicleController::OnEnable() {
    rt_.boostLevel = 0.0f;
    rt_.stuckTime = 0.0f;
    rt_.hasLastYaw = false;
}

void VehicleController::OnDisable() {
    // Switched off: the wheels stop driving and hold the vehicle where it is.
    for (const Wheel& w : parts_.wheels) {
        w.collider->motorTorque = 0.0f;
        w.collider->steerAngle = 0.0f;
        w.collider->brakeTorque = brakeTorque;
    }
}

void VehicleController::FindParts() {
    parts_.Reset();
    parts_.body = GetComponent<engine::Rigidbody>();
    std::vector<engine::WheelCollider*> wheels = GetComponentsInChildren<engine::WheelCollider>(true);
    if (!parts_.body || wheels.empty()) return;
    // Where each wheel sits on the body, in the body's axes.
    std::vector<Vector3> local;
    float meanZ = 0.0f;
    for (engine::WheelCollider* w : wheels) {
        const engine::Transform* wt = w->transform();
        local.push_back(transform()->InverseTransformPoint(wt->position() + wt->rotation() * w->center));
        meanZ += local.back().z;
    }
    meanZ /= static_cast<float>(wheels.size());
    for (size_t i = 0; i < wheels.size(); ++i) {
        Wheel wheel;
        wheel.collider = wheels[i];
        // Wheels level with the centre (a single axle) count as front in hierarchy order, half of them.
        wheel.front =
            std::fabs(local[i].z - meanZ) < 0.01f ? i < (wheels.size() + 1) / 2 : local[i].z > meanZ;
        wheel.left = local[i].x < -0.01f;
        wheel.driven = drive == VehicleDrive::All || (drive == VehicleDrive::Front) == wheel.front;
        parts_.wheels.push_back(wheel);
    }
    float front = 0.0f, rear = 0.0f;
    int fronts = 0, rears = 0;
    for (size_t i = 0; i < wheels.size(); ++i) {
        (parts_.wheels[i].front ? front : rear) += local[i].z;
        ++(parts_.wheels[i].front ? fronts : rears);
    }
    if (fronts > 0 && rears > 0) parts_.wheelBase = std::max(0.5f, front / fronts - rear / rears);
    // A bike is driven at the rear whatever the set-up says; a car with nothing driven drives all wheels.
    int driven = 0;
    for (Wheel& w : parts_.wheels) {
        if (vehicleType == VehicleType::Bike) w.driven = !w.front;
        driven += w.driven ? 1 : 0;
    }
    if (driven == 0)
        for (Wheel& w : parts_.wheels) w.driven = true;
    if (!engineSound) engineSound = GetComponentInChildren<engine::AudioSource>(true);
    parts_.found = true;
}

// [SECTION] Controls ---------------------------------------------------------------------------------------

void VehicleController::Update() {
    if (useInput) ReadControls();
    StepEffects(engine::Time::deltaTime());
}

void VehicleController::ReadControls() {
    VehicleInput::EnsureBindings();
    const float vertical = VehicleInput::Axis("Vertical");
    const float gas = Mathf::Clamp01(std::max(vertical, VehicleInput::Axis("Gas")));
    const float brake = Mathf::Clamp01(std::max(-vertical, VehicleInput::Axis("Brake")));
    const float handbrake = VehicleInput::Button("Handbrake") ? 1.0f : 0.0f;
    VehicleInput::Merge(gas, rt_.readGas, gasInput);
    VehicleInput::Merge(brake, rt_.readBrake, brakeInput);
    VehicleInput::Merge(VehicleInput::Steering(), rt_.readSteer, steerInput);
    VehicleInput::Merge(handbrake, rt_.readHandbrake, handbrakeInput);
    VehicleInput::Merge(VehicleInput::Button("Boost"), rt_.readBoost, boost);
}

// [SECTION] Step -------------------------------------------------------------------------------------------

void VehicleController::FixedUpdate() {
    if (!parts_.found) FindParts();
    if (!parts_.found || parts_.body->isKinematic()) return;
    const float dt = engine::Time::deltaTime();
    rt_.groundedWheels = 0;
    for (const Wheel& w : parts_.wheels) rt_.groundedWheels += w.collider->isGrounded() ? 1 : 0;
    rt_.forwardSpeed = engine::Dot(parts_.body->velocity(), transform()->forward());
    rt_.speedKmh = engine::Magnitude(parts_.body->velocity()) * kKmh;
    StepBoost(dt);
    StepDrive(dt);
    StepForces();
    StepStability(dt);
    if (vehicleType == VehicleType::Bike) StepLean(dt);
}

void VehicleController::StepBoost(float dt) {
    if (!boost) rt_.boostSpent = false;
    const bool burning = boost && !rt_.boostSpent && canControl && boostTank > 0.0f && gasInput > 0.1f &&
                         rt_.forwardSpeed > -kStopSpeed;
    rt_.boostLevel =
        Mathf::MoveTowards(rt_.boostLevel, burning ? 1.0f : 0.0f, dt / std::max(boostRampTime, 1e-3f));
    if (burning) {
        boostTank = std::max(0.0f, boostTank - dt);
        rt_.boostSpent = boostTank <= 0.0f;
    } else
        boostTank = std::min(boostCapacity, boostTank + boostRecharge * dt);
}

void VehicleController::StepDrive(float dt) {
    const float fs = rt_.forwardSpeed;
    const float gas = canControl ? Mathf::Clamp01(gasInput) : 0.0f;
    const float pedal = canControl ? Mathf::Clamp01(brakeInput) : 1.0f;
    const float handbrake = canControl ? Mathf::Clamp01(handbrakeInput) : 0.0f;

    // Pedals: the brake stops a vehicle going forwards and then drives it backwards; the gas stops a
    // vehicle going backwards and then drives it forwards. Both pedals at once brake.
    float motor = 0.0f;  // -1..1 of the engine torque
    float brake = 0.0f;  // N·m per wheel
    if (!canControl) {
        brake = brakeTorque;
    } else if (gas > 0.01f && pedal > 0.01f) {
        brake = pedal * brakeTorque;
    } else if (gas > 0.01f) {
        if (fs < -kStopSpeed)
            brake = gas * brakeTorque;
        else
            motor = gas;
    } else if (pedal > 0.01f) {
        if (fs > kStopSpeed)
            brake = pedal * brakeTorque;
        else
            motor = -pedal;
    } else if (std::fabs(fs) < kParkSpeed && rt_.groundedWheels > 0) {
        brake = brakeTorque * 0.25f;  // parked: hold it on a slope
    }
    rt_.reversing = motor < 0.0f || (motor == 0.0f && fs < -kStopSpeed);

    // Torque along the curve, fading to nothing at the top speed of the direction driven.
    float torque = 0.0f;
    if (motor != 0.0f) {
        const float top = (motor > 0.0f ? topSpeed() : reverseSpeed) / kKmh;
        const float along = motor > 0.0f ? fs : -fs;
        const float curve = TorqueCurve(std::max(along, 0.0f) / std::max(top, 0.1f));
        torque = motor * engineTorque * curve * (motor > 0.0f ? boostInput() : 0.6f);
        // Faster than the top speed (the boost just ended, or downhill): the engine holds it back.
        const float over = std::max(along, 0.0f) / std::max(top, 0.1f) - 1.0f;
        if (over > 0.01f) brake = brakeTorque * std::min(0.3f, over * 3.0f);
    }
    int driven = 0;
    for (const Wheel& w : parts_.wheels) driven += w.driven && !(handbrake > 0.5f && !w.front) ? 1 : 0;
    const float perWheel = driven > 0 ? torque / static_cast<float>(driven) : 0.0f;

    // Steering: the wanted angle narrows with speed; the wheels turn towards it at steerSpeed.
    const float speedShare = Mathf::Clamp01(std::fabs(fs) / std::max(maxSpeed / kKmh, 0.1f));
    float range = Mathf::Lerp(maxSteerAngle, highSpeedSteerAngle, std::sqrt(speedShare));
    if (maxLateralAccel > 0.0f && std::fabs(fs) > 1.0f) {
        // A turn of radius R = wheel base / tan(angle) at speed v needs v² / R of sideways grip.
        const float gripAngle = std::atan(parts_.wheelBase * maxLateralAccel / (fs * fs)) * Mathf::Rad2Deg;
        range = std::min(range, std::max(gripAngle, highSpeedSteerAngle * 0.25f));
    }
    const float wanted = canControl ? Mathf::Clamp(steerInput, -1.0f, 1.0f) * range : 0.0f;
    rt_.steerAngle = Mathf::MoveTowards(rt_.steerAngle, wanted, steerSpeed * dt);

    for (const Wheel& w : parts_.wheels) {
        engine::WheelCollider& c = *w.collider;
        const bool rearHandbrake = !w.front && handbrake > 0.0f;
        c.steerAngle = w.front ? rt_.steerAngle : 0.0f;
        c.motorTorque = w.driven && !(rearHandbrake && handbrake > 0.5f) ? perWheel : 0.0f;
        c.brakeTorque = rearHandbrake ? std::max(brake, handbrake * handbrakeTorque) : brake;
        c.sidewaysFriction.stiffness =
            grip * (rearHandbrake ? Mathf::Lerp(1.0f, handbrakeGrip, handbrake) : 1.0f);
    }

    // The gearbox and the engine rpm (for the engine note).
    float within = 0.0f;
    if (rt_.reversing) {
        rt_.gear = -1;
        within = Mathf::Clamp01(-fs / std::max(reverseSpeed / kKmh, 0.1f));
    } else {
        const float x =
            Mathf::Clamp01(fs / std::max(topSpeed() / kKmh, 0.1f)) * static_cast<float>(std::max(gears, 1));
        rt_.gear = std::clamp(static_cast<int>(x) + 1, 1, std::max(gears, 1));
        within = Mathf::Clamp01(x - static_cast<float>(rt_.gear - 1));
    }
    const bool rolling = std::fabs(fs) > 0.5f && rt_.groundedWheels > 0;
    const float revving = (rt_.groundedWheels > 0 ? 0.35f : 0.9f) * gas;  // revs in neutral or in the air
    const float load = std::max(rolling ? 0.2f + 0.8f * within : 0.0f, revving);
    rt_.rpm = Mathf::MoveTowards(rt_.rpm < idleRPM ? idleRPM : rt_.rpm, idleRPM + (maxRPM - idleRPM) * load,
                                 (maxRPM - idleRPM) * 3.0f * dt);
}

void VehicleController::StepForces() {
    engine::Rigidbody& body = *parts_.body;
    const engine::Transform* t = transform();
    const Vector3 v = body.velocity();
    const float sp = engine::Magnitude(v);
    if (rt_.groundedWheels > 0 && sp > 0.5f) body.AddForce(-t->up() * (downforce * sp * sp));
    if (sp > 0.5f) body.AddForce(-v * (airDrag * sp));
    if (vehicleType != VehicleType::Car || antiRoll <= 0.0f) return;
    // Anti-roll bars: across each axle the more compressed side lifts and the other is pulled down.
    for (int axle = 0; axle < 2; ++axle) {
        const Wheel* left = nullptr;
        const Wheel* right = nullptr;
        for (const Wheel& w : parts_.wheels) {
            if (w.front != (axle == 0)) continue;
            (w.left ? left : right) = &w;
        }
        if (!left || !right) continue;
        auto travel = [](const engine::WheelCollider& c) {  // 1 fully extended, 0 fully compressed
            if (!c.isGrounded() || c.suspensionDistance <= 0.0f) return 1.0f;
            return Mathf::Clamp01(1.0f - c.compression() / c.suspensionDistance);
        };
        const float force = (travel(*left->collider) - travel(*right->collider)) * antiRoll;
        const Vector3 up = t->up();
        if (left->collider->isGrounded())
            body.AddForceAtPosition(up * -force, left->collider->transform()->position());
        if (right->collider->isGrounded())
            body.AddForceAtPosition(up * force, right->collider->transform()->position());
    }
}

void VehicleController::StepStability(float dt) {
    engine::Rigidbody& body = *parts_.body;
    const engine::Transform* t = transform();
    const Vector3 up = t->up(), fwd = t->forward(), right = t->right();
    // Roll: positive while the right side is up (leaning left).
    const float roll =
        std::asin(Mathf::Clamp(engine::Dot(right, engine::kVec3Up), -1.0f, 1.0f)) * Mathf::Rad2Deg;
    const float rollRate = engine::Dot(body.angularVelocity(), fwd);
    if (vehicleType == VehicleType::Bike) {
        // The body stands upright; only the model leans.
        const float delta = -roll * Mathf::Deg2Rad * uprightStrength - rollRate;
        if (std::fabs(delta) > 1e-4f) body.AddTorque(fwd * delta, ForceMode::VelocityChange);
    } else if (std::fabs(roll) > maxRollAngle && up.y > 0.0f) {
        // Beyond the roll limit the roll is taken back; inside it the suspension does the work.
        const float excess = roll - Mathf::Clamp(roll, -maxRollAngle, maxRollAngle);
        const float wanted = -excess * Mathf::Deg2Rad * kRightingRate;
        if ((excess > 0.0f && rollRate > wanted) || (excess < 0.0f && rollRate < wanted))
            body.AddTorque(fwd * (wanted - rollRate), ForceMode::VelocityChange);
    }
    if (rt_.groundedWheels == 0) {
        // Airborne: pitch and roll spin dies away, so a jump lands on the wheels.
        const Vector3 w = body.angularVelocity();
        const float k = std::min(1.0f, airStability * dt);
        const Vector3 tumble = right * engine::Dot(w, right) + fwd * engine::Dot(w, fwd);
        if (engine::SqrMagnitude(tumble) > 1e-8f) body.AddTorque(-tumble * k, ForceMode::VelocityChange);
    }
    // Steer helper: the velocity follows part of the body's turn, so the vehicle goes where it points.
    const float yaw = t->eulerAngles().y;
    const int count = static_cast<int>(parts_.wheels.size());
    if (rt_.groundedWheels == count && rt_.hasLastYaw && steerHelper > 0.0f) {
        const float turn = Mathf::DeltaAngle(rt_.lastYaw, yaw);
        const Vector3 v = body.velocity();
        if (std::fabs(turn) < 10.0f && engine::SqrMagnitude(v) > 1.0f)
            body.SetVelocity(engine::AngleAxis(turn * Mathf::Clamp01(steerHelper), engine::kVec3Up) * v);
    }
    rt_.lastYaw = yaw;
    rt_.hasLastYaw = true;
    // Stability control: on the ground the turn rate is drawn towards the one the steered wheels describe
    // (rate = v · tan(steer) / wheel base).
    if (stabilityControl > 0.0f && rt_.groundedWheels == count && handbrakeInput < 0.1f) {
        const float wanted = rt_.forwardSpeed * std::tan(rt_.steerAngle * Mathf::Deg2Rad) / parts_.wheelBase;
        const float rate = engine::Dot(body.angularVelocity(), up);
        const float k = std::min(1.0f, stabilityControl * dt);
        if (std::fabs(wanted - rate) > 1e-4f)
            body.AddTorque(up * ((wanted - rate) * k), ForceMode::VelocityChange);
    }
    // Tipped over and stuck: back on the wheels after a while.
    const bool tipped = up.y < 0.35f;
    if (autoRight && tipped && engine::Magnitude(body.velocity()) < 2.0f)
        rt_.stuckTime += dt;
    else
        rt_.stuckTime = 0.0f;
    if (rt_.stuckTime > autoRightDelay) FlipUpright();
}

void VehicleController::StepLean(float dt) {
    // The lean that balances the turn being driven: tan(lean) = v · yaw rate / g.
    const float yawRate = engine::Dot(parts_.body->angularVelocity(), transform()->up());
    float wanted = std::atan(rt_.forwardSpeed * yawRate / kGravity) * Mathf::Rad2Deg;
    if (rt_.groundedWheels == 0) wanted = 0.0f;
    wanted = Mathf::Clamp(wanted, -maxLeanAngle, maxLeanAngle);
    rt_.lean = Mathf::Lerp(rt_.lean, wanted, std::min(1.0f, 6.0f * dt));
    if (engine::Transform* pivot = leanPivot.get())
        pivot->SetLocalRotation(engine::AngleAxis(-rt_.lean, engine::kVec3Forward));
}

// [SECTION] Effects ----------------------------------------------------------------------------------------

void VehicleController::StepEffects(float) {
    if (engine::AudioSource* sound = engineSound.get()) {
        const float share = Mathf::Clamp01((rt_.rpm - idleRPM) / std::max(maxRPM - idleRPM, 1.0f));
        sound->pitch = Mathf::Lerp(minEnginePitch, maxEnginePitch, share);
        sound->volume = 0.35f + 0.45f * Mathf::Clamp01(gasInput);
        if (sound->clip() && !sound->isPlaying() && sound->isActiveAndEnabled()) sound->Play();
    }
    for (const auto& ref : boostParticles) {
        engine::ParticleSystem* flames = ref.get();
        if (!flames) continue;
        if (boosting() && !flames->isEmitting())
            flames->Play();
        else if (!boosting() && flames->isEmitting())
            flames->Stop();
    }
}

REFLECT_DEFINE(VehicleController)

}  // namespace pkg
