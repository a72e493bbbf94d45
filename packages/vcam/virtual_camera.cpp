// Virtual cameras: the orbit of a shot and the brain's choice and blend.
#include "packages/vcam/virtual_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace pkg {

using engine::Quaternion;
using engine::Vector3;

float CameraAxes::Get(const std::string& axis) {
    if (source_) return source_(axis);
    return engine::Input::GetAxis(axis);
}

void VirtualCamera::OnEnable() { all_.push_back(this); }
// Erasing keeps the other shots in the order they were enabled, which the brain relies on to
// settle equal priorities.
void VirtualCamera::OnDisable() { std::erase(all_, this); }

void VirtualCamera::LateUpdate() {
    if (!follow) return;
    const float dt = engine::Time::deltaTime();
    yaw += CameraAxes::Get("Mouse X") * degreesPerUnit * dt;
    // Subtracting makes a positive "Mouse Y" lower the pitch, and so the orbiting camera; the
    // clamp holds pitch within pitchLimits, while yaw is left unbounded.
    pitch =
        std::clamp(pitch - CameraAxes::Get("Mouse Y") * degreesPerUnit * dt, pitchLimits.x, pitchLimits.y);
}

Quaternion VirtualCamera::ShotRotation() const {
    if (!follow) return transform()->rotation();
    return engine::Euler(pitch, yaw, 0.0f);
}

Vector3 VirtualCamera::ShotPosition() const {
    const engine::Transform* target = follow.get();
    if (!target) return transform()->position();
    const Vector3 lookAt = target->position() + Vector3(0.0f, height, 0.0f);
    // Steps back from the looked-at point along the shot's own forward axis, so the target stays
    // centred: at yaw 0, pitch 0 and distance 6 the shot sits 6 units towards -Z.
    return lookAt - ShotRotation() * Vector3(0.0f, 0.0f, distance);
}

void CameraBrain::LateUpdate() {
    engine::Camera* camera = output ? output.get() : GetComponent<engine::Camera>();
    // The live shot: the enabled one of highest priority (the latest enabled among equals).
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : VirtualCamera::all())
        if (!best || v->priority >= best->priority) best = v;
    // With no shot enabled the camera keeps its last pose and field of view.
    if (!best) return;
    engine::Transform* t = transform();
    if (best != live_.get()) {
        const bool first = !live_;
        live_ = best;
        // Starts from the pose on show, not the old shot's, so a change in mid-blend doesn't jump.
        fromPosition_ = t->position();
        fromRotation_ = t->rotation();
        fromFov_ = camera ? camera->fieldOfView : best->fieldOfView;
        // The first live shot cuts in, as there is no earlier shot to blend from.
        blendLeft_ = first ? 0.0f : blendSeconds;
    }
    // Read anew every frame, so a blend homes in on a shot that is still moving.
    Vector3 position = best->ShotPosition();
    Quaternion rotation = best->ShotRotation();
    float fov = best->fieldOfView;
    if (blendLeft_ > 0.0f) {
        blendLeft_ = std::max(0.0f, blendLeft_ - engine::Time::deltaTime());
        // With blendSeconds 1 and 0.75 left, s is 0.25 and eased about 0.16. The floor avoids
        // dividing by zero if blendSeconds is set to 0 during a blend.
        const float s = 1.0f - blendLeft_ / std::max(1e-4f, blendSeconds);
        const float eased = s * s * (3.0f - 2.0f * s);  // smooth start and stop
        position = fromPosition_ + (position - fromPosition_) * eased;
        rotation = engine::Slerp(fromRotation_, rotation, eased);
        fov = fromFov_ + (fov - fromFov_) * eased;
    }
    t->SetPositionAndRotation(position, rotation);
    if (camera) camera->fieldOfView = fov;
}

REFLECT_DEFINE(VirtualCamera)
REFLECT_DEFINE(CameraBrain)

}  // namespace pkg
