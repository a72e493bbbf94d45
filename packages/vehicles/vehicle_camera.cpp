// VehicleCamera: interpolated target pose, heading swing, speed pull-back, orbit and wall avoidance.
#include "packages/vehicles/vehicle_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "packages/vehicles/vehicle_input.h"
#include "packages/vehicles/weapon_launcher.h"

namespace pkg {

using engine::Vector3;
namespace Mathf = engine::Mathf;

namespace {
constexpr float kFastForFov = 40.0f;      // m/s at which the full speedFieldOfView is added
constexpr float kMaxLookAhead = 6.0f;     // metres
constexpr float kVelocityHeading = 3.0f;  // m/s above which the heading leans towards the direction of travel

// Share of the remaining gap to close in a step of dt seconds. The exponential makes the lag the
// same at any frame rate: rate 4 over 0.02 s closes about 7.7 %, and two such steps equal one of
// 0.04 s. A dt of zero or a negative rate closes nothing.
float Approach(float dt, float rate) { return 1.0f - std::exp(-std::max(rate, 0.0f) * dt); }
}  // namespace

void VehicleCamera::SetTarget(engine::Transform* newTarget) {
    target = newTarget;
    rt_.followed = nullptr;  // re-read the target's body and snap at the next follow
}

// With dt at zero the recentring swing cannot move, so a snap keeps the current orbit.
void VehicleCamera::Snap() { Follow(0.0f, true); }

void VehicleCamera::Orbit(float yawDegrees, float pitchDegrees) {
    // Wrapped to the half turn either side of zero, so recentring takes the short way round: 170
    // plus 20 becomes -170.
    rt_.orbitYaw = Mathf::DeltaAngle(0.0f, rt_.orbitYaw + yawDegrees);
    rt_.orbitPitch = Mathf::Clamp(rt_.orbitPitch + pitchDegrees, minPitch, maxPitch);
    // Unscaled time keeps the recentring pause running when game time is slowed. Orbiting from
    // code restarts it too.
    rt_.lastLook = static_cast<float>(engine::Time::unscaledTime());
}

void VehicleCamera::FixedUpdate() {
    // A target Follow has not taken up yet is not recorded, so the previous position never belongs
    // to another object.
    if (engine::Transform* t = target.get(); t && t == rt_.followed) {
        rt_.previous = t->position();
        rt_.hasPrevious = true;
    }
}

// Needs a target; Follow checks for one before calling.
Vector3 VehicleCamera::DrawnTargetPosition() const {
    const engine::Transform* t = target.get();
    const Vector3 now = t->position();
    // Only a body moved by physics is drawn between its steps.
    if (!rt_.hasPrevious || !rt_.body || rt_.body->isKinematic()) return now;
    const auto& clock = engine::Engine::Current().clock();
    // Share of the current physics step already elapsed: 0.005 s accumulated of a 0.02 s step
    // gives 0.25.
    const float alpha = clock.fixedDeltaTime > 0.0f
                            ? Mathf::Clamp01(static_cast<float>(clock.accumulator / clock.fixedDeltaTime))
                            : 1.0f;
    return engine::Lerp(rt_.previous, now, alpha);
}

void VehicleCamera::LateUpdate() { Follow(engine::Time::deltaTime(), false); }

void VehicleCamera::Follow(float dt, bool snap) {
    engine::Transform* t = target.get();
    if (!t) return;
    // Comparing here also catches a target assigned straight to the field, without SetTarget.
    if (rt_.followed != t) {
        rt_.followed = t;
        rt_.body = t->GetComponent<engine::Rigidbody>();
        if (!rt_.body) rt_.body = t->GetComponentInParent<engine::Rigidbody>();
        // Without this the first frame would blend from the old target's position.
        rt_.hasPrevious = false;
        snap = true;
    }
    if (!rt_.placed) snap = true;
    rt_.placed = true;
    const Vector3 pos = DrawnTargetPosition();
    const Vector3 vel = rt_.body ? rt_.body->velocity() : Vector3(0.0f);
    const Vector3 flatVel(vel.x, 0.0f, vel.z);

    // Heading: the body's, leaning towards the direction of travel when moving forwards.
    const Vector3 fwd = t->forward();
    // Stays at the present yaw when the target points straight up or down and has no flat heading.
    float wantYaw = rt_.yaw;
    if (fwd.x * fwd.x + fwd.z * fwd.z > 1e-6f) wantYaw = std::atan2(fwd.x, fwd.z) * Mathf::Rad2Deg;
    // Halfway between nose and travel: a nose at 0 and travel at 40 degrees give 20. The dot
    // product leaves reversing out, which would otherwise swing the view round.
    if (followVelocity && engine::Magnitude(flatVel) > kVelocityHeading &&
        engine::Dot(flatVel, Vector3(fwd.x, 0.0f, fwd.z)) > 0.0f)
        wantYaw = Mathf::LerpAngle(wantYaw, std::atan2(flatVel.x, flatVel.z) * Mathf::Rad2Deg, 0.5f);
    const float speed = engine::Magnitude(vel);
    if (snap) {
        rt_.yaw = wantYaw;
        rt_.lookY = pos.y + lookHeight;
        rt_.pullBack = speed * speedPullBack;
    } else {
        rt_.yaw = Mathf::LerpAngle(rt_.yaw, wantYaw, Approach(dt, rotationDamping));
        rt_.lookY = Mathf::Lerp(rt_.lookY, pos.y + lookHeight, Approach(dt, heightDamping));
        rt_.pullBack = Mathf::Lerp(rt_.pullBack, speed * speedPullBack, Approach(dt, speedDamping));
    }

    // Orbit: the look axes turn the view; after a pause it swings back behind the vehicle.
    const float now = static_cast<float>(engine::Time::unscaledTime());
    if (useInput) {
        VehicleInput::EnsureBindings();
        const float mx = VehicleInput::Axis("Mouse X"), my = VehicleInput::Axis("Mouse Y");
        if (std::fabs(mx) > 1e-4f || std::fabs(my) > 1e-4f)
            Orbit(mx * orbitSensitivity, -my * orbitSensitivity);
    }
    // Tested after the look axes are read, so input in this frame already holds the swing off.
    if (recenterDelay >= 0.0f && now - rt_.lastLook > recenterDelay) {
        rt_.orbitYaw = Mathf::MoveTowardsAngle(rt_.orbitYaw, 0.0f, recenterSpeed * dt);
        rt_.orbitPitch = Mathf::MoveTowards(rt_.orbitPitch, 0.0f, recenterSpeed * 0.5f * dt);
    }

    // Where the camera wants to be: behind and above the look point.
    const Vector3 look =
        Vector3(pos.x, rt_.lookY, pos.z) + engine::ClampMagnitude(vel * lookAhead, kMaxLookAhead);
    const float back = distance + rt_.pullBack;
    const float rise = height - lookHeight;
    float reach = std::sqrt(back * back + rise * rise);
    // With the default settings a rise of 1.5 over 7 metres gives about 12 degrees before the
    // orbit is added. The upper limit stops short of vertical, where looking at the target leaves
    // the heading undefined.
    const float elevation =
        Mathf::Clamp(std::atan2(rise, back) * Mathf::Rad2Deg + rt_.orbitPitch, -20.0f, 85.0f);
    const Vector3 dir = engine::Euler(elevation, rt_.yaw + rt_.orbitYaw, 0.0f) * engine::kVec3Back;
    if (avoidObstacles) {
        const engine::Transform* own = t->root();
        // Cast outwards from the look point, so the nearest hit limits the reach. The vehicle's
        // own colliders are skipped by their shared root.
        auto hits = engine::Physics::SphereCastAll(look, collisionRadius, dir, reach, obstacleMask,
                                                   engine::QueryTriggerInteraction::Ignore);
        for (const engine::RaycastHit& h : hits)
            if (!IsUnder(h.collider->transform(), own))
                reach = std::min(reach, std::max(0.6f, h.distance - 0.1f));
    }
    rt_.usedDistance = reach;
    transform()->SetPosition(look + dir * reach);
    transform()->LookAt(look);
    if (auto* cam = GetComponent<engine::Camera>())
        cam->fieldOfView = fieldOfView + speedFieldOfView * Mathf::Clamp01(speed / kFastForFov);
}

REFLECT_DEFINE(VehicleCamera)

}  // namespace pkg
