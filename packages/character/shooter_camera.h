// ShooterCamera: the robot's third-person camera. Sits on the camera object and orbits a `target` (the robot)
// over its shoulder: the mouse or the right stick ("Mouse X" / "Mouse Y") turns it, pitch stays within
// limits, and a sphere cast from the target's head towards the camera pulls it in front of walls and the
// ground, easing back out once the view is clear. It follows in LateUpdate, after the robot has moved, and
// reads its own look axes: it keeps turning while the character ignores its controls.
//
// Geometry: pivot = target position + (0, height, 0), smoothed by followSmoothTime; the camera sits at
// pivot + rotation(pitch, yaw) * (shoulderOffset, 0, -distance) and looks along the same rotation, so the
// screen centre aims past the robot's shoulder. Positive pitch looks down.
#pragma once

#include "engine/core.h"
#include "engine/render/camera.h"

namespace pkg {

class ShooterCamera : public engine::Component {
public:
    // ---- scene set-up
    engine::Ref<engine::Transform> target;  // what it orbits (the robot); nothing moves without one
    float distance = 3.5f;                  // metres behind the pivot
    float height = 1.6f;                    // metres of the pivot above the target's origin (head height)
    float shoulderOffset = 0.6f;            // metres to the right of the pivot (negative: left shoulder)
    float lookSpeedX = 3.0f;     // degrees of yaw per unit of "Mouse X" (a mouse gives 0.1 unit per pixel)
    float lookSpeedY = 2.0f;     // degrees of pitch per unit of "Mouse Y"
    float minPitch = -40.0f;     // degrees, looking up
    float maxPitch = 70.0f;      // degrees, looking down
    float defaultPitch = 12.0f;  // degrees at start and on Recenter
    float followSmoothTime = 0.06f;  // s the pivot lags behind the target (0: rigid)
    float returnSpeed = 6.0f;        // m/s the arm grows back after a wall let go
    float collisionRadius = 0.25f;   // metres, the ball swept from the pivot to the camera
    // What pulls the camera in: Default, Vehicle, Buildings and Ground; triggers never do.
    int collisionLayers = (1 << 0) | (1 << 9) | (1 << 12) | (1 << 13);
    std::string lookXAxis = "Mouse X";
    std::string lookYAxis = "Mouse Y";
    bool lookInput = true;  // false: the axes are not read (cut-scenes, menus)

    // ---- aiming: a closer, narrower view
    bool aiming = false;
    float aimDistance = 1.8f;      // metres
    float aimFieldOfView = 45.0f;  // degrees (the camera's own field of view is used otherwise)
    float aimBlendSpeed = 8.0f;    // 1/s

    // ---- operations
    void SetTarget(engine::Transform* newTarget);  // and recentres behind it
    void Recenter();                               // behind the target at defaultPitch
    void SetAngles(float yawDegrees, float pitchDegrees);
    // Places the camera where it belongs now, without smoothing (after a teleport of the target).
    void Snap();

    float yaw() const { return yaw_; }                    // degrees about +Y, 0 = looking along +Z
    float pitch() const { return pitch_; }                // degrees, positive down
    float currentDistance() const { return armLength_; }  // metres from the pivot, after walls
    bool isBlocked() const { return blocked_; }           // a wall or the ground shortened the arm this frame
    engine::Vector3 pivot() const { return pivot_; }

    void Start() override;
    void LateUpdate() override;

private:
    void ReadLook();
    void Place(float dt, bool snap);
    engine::Vector3 TargetPivot() const;
    float ClearDistance(const engine::Vector3& from, const engine::Vector3& direction, float length) const;

    engine::Ref<engine::Camera> camera_;
    float baseFieldOfView_ = 60.0f;
    float aimBlend_ = 0.0f;
    float yaw_ = 0.0f;
    float pitch_ = 12.0f;
    float armLength_ = 3.5f;
    bool blocked_ = false;
    bool placed_ = false;
    engine::Vector3 pivot_{0.0f};
    engine::Vector3 pivotVelocity_{0.0f};
};

REFLECT_OUT_OF_LINE(ShooterCamera, FIELD(target), FIELD(distance), FIELD(height), FIELD(shoulderOffset),
                    FIELD(lookSpeedX), FIELD(lookSpeedY), FIELD(minPitch), FIELD(maxPitch),
                    FIELD(defaultPitch), FIELD(followSmoothTime), FIELD(returnSpeed), FIELD(collisionRadius),
                    FIELD(collisionLayers), FIELD(lookXAxis), FIELD(lookYAxis), FIELD(lookInput),
                    FIELD(aiming), FIELD(aimDistance), FIELD(aimFieldOfView), FIELD(aimBlendSpeed),
                    OP(SetTarget), OP(Recenter), OP(SetAngles), OP(Snap),
                    PROP_RO(yaw, [](Self& c) { return c.yaw(); }),
                    PROP_RO(pitch, [](Self& c) { return c.pitch(); }),
                    PROP_RO(currentDistance, [](Self& c) { return c.currentDistance(); }),
                    PROP_RO(isBlocked, [](Self& c) { return c.isBlocked(); }))

}  // namespace pkg
