// The robot's orbit camera: look input, pitch limits, the wall-aware arm and the smooth follow.
#include "packages/character/shooter_camera.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"

namespace pkg {

using engine::Vector3;

namespace {

// Turns look input into yaw and pitch, then derives the camera's position from them each
// LateUpdate. Place blends the aim, smooths the pivot, sweeps a ball along the arm and sets the
// transform, in that order, since each step uses the one before. A cleared placed_ makes the next
// update snap instead of smoothing.
constexpr float kWallMargin = 0.05f;  // metres kept between the swept ball and what stopped it

float HeadingOf(const Vector3& forward) {
    // A forward pointing straight up or down has no heading, so it counts as 0. Otherwise +Z gives
    // 0 and +X gives 90.
    if (forward.x * forward.x + forward.z * forward.z < 1e-8f) return 0.0f;
    return std::atan2(forward.x, forward.z) * engine::Mathf::Rad2Deg;
}

}  // namespace

void ShooterCamera::Start() {
    engine::InstallInput(engine::Engine::Current());
    camera_ = GetComponent<engine::Camera>();
    if (camera_) baseFieldOfView_ = camera_->fieldOfView;
    armLength_ = distance;
    if (target)
        Recenter();
    else
        SetAngles(HeadingOf(transform()->forward()), defaultPitch);
}

void ShooterCamera::SetTarget(engine::Transform* newTarget) {
    target = newTarget;
    // Without this the pivot would glide across the scene from the old target to the new one.
    placed_ = false;
    if (newTarget) Recenter();
}

void ShooterCamera::Recenter() {
    const float heading = target ? HeadingOf(target->forward()) : yaw_;
    SetAngles(heading, defaultPitch);
}

void ShooterCamera::SetAngles(float yawDegrees, float pitchDegrees) {
    // Yaw wraps, so 370 becomes 10 and -10 becomes 350, while pitch stops at its limits. A
    // non-finite angle leaves the old one in place.
    if (std::isfinite(yawDegrees)) yaw_ = engine::Mathf::Repeat(yawDegrees, 360.0f);
    if (std::isfinite(pitchDegrees)) pitch_ = engine::Mathf::Clamp(pitchDegrees, minPitch, maxPitch);
}

void ShooterCamera::Snap() { Place(0.0f, true); }

void ShooterCamera::LateUpdate() {
    if (lookInput) ReadLook();
    if (!target) return;
    Place(engine::Time::deltaTime(), !placed_);
}

void ShooterCamera::ReadLook() {
    const float dx = engine::Input::GetAxis(lookXAxis);
    const float dy = engine::Input::GetAxis(lookYAxis);
    if (dx == 0.0f && dy == 0.0f) return;
    // Moving the mouse up looks up (smaller pitch).
    SetAngles(yaw_ + dx * lookSpeedX, pitch_ - dy * lookSpeedY);
}

Vector3 ShooterCamera::TargetPivot() const { return target->position() + engine::kVec3Up * height; }

float ShooterCamera::ClearDistance(const Vector3& from, const Vector3& direction, float length) const {
    const engine::Transform* t = target.get();
    const engine::Rigidbody* targetBody = t ? t->GetComponentInParent<engine::Rigidbody>() : nullptr;
    float clear = length;
    for (const engine::RaycastHit& hit :
         engine::Physics::SphereCastAll(from, collisionRadius, direction, length, collisionLayers,
                                        engine::QueryTriggerInteraction::Ignore)) {
        if (!hit.collider) continue;
        // The sweep starts at the target's head, so its own colliders must not count or they would
        // pull the camera in.
        if (targetBody && hit.collider->attachedRigidbody() == targetBody) continue;
        if (t && hit.collider->transform()->IsChildOf(*t)) continue;
        // Keeps the nearest obstacle whatever the order of the hits: one at 2.0 leaves 1.95, and
        // one closer than the margin leaves 0.
        clear = std::min(clear, std::max(0.0f, hit.distance - kWallMargin));
    }
    return clear;
}

void ShooterCamera::Place(float dt, bool snap) {
    // At the default speed of 8 a full change of aim takes 0.125 s.
    aimBlend_ = snap ? (aiming ? 1.0f : 0.0f)
                     : engine::Mathf::MoveTowards(aimBlend_, aiming ? 1.0f : 0.0f, aimBlendSpeed * dt);
    const float wanted = engine::Mathf::Lerp(distance, aimDistance, aimBlend_);

    const Vector3 goal = TargetPivot();
    if (snap || followSmoothTime <= 0.0f) {
        pivot_ = goal;
        pivotVelocity_ = engine::kVec3Zero;
    } else {
        pivot_ = engine::SmoothDamp(pivot_, goal, pivotVelocity_, followSmoothTime, dt);
    }

    const engine::Quaternion rotation = engine::Euler(pitch_, yaw_, 0.0f);
    const Vector3 arm = rotation * Vector3(shoulderOffset, 0.0f, -wanted);
    // The arm runs diagonally, so a wall shortens the shoulder offset along with the distance. The
    // defaults 0.6 and 3.5 give about 3.55.
    const float length = engine::Magnitude(arm);
    const Vector3 direction = length > 1e-5f ? arm / length : -engine::kVec3Forward;
    const float clear = ClearDistance(pivot_, direction, length);
    blocked_ = clear < length - 1e-3f;
    // In at once (never see through a wall), out gently.
    if (snap || clear <= armLength_)
        armLength_ = clear;
    else
        armLength_ = engine::Mathf::MoveTowards(armLength_, clear, returnSpeed * dt);

    transform()->SetPositionAndRotation(pivot_ + direction * armLength_, rotation);
    if (camera_) camera_->fieldOfView = engine::Mathf::Lerp(baseFieldOfView_, aimFieldOfView, aimBlend_);
    placed_ = true;
}

REFLECT_DEFINE(ShooterCamera)

}  // namespace pkg
