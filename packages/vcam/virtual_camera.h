// The virtual-camera kit: camera shots placed in the scene (VirtualCamera) and the brain on the real camera
// (CameraBrain) that shows the live shot, the enabled one of highest priority, blending position, rotation
// and field of view over `blendSeconds` when the live shot changes. A shot may orbit a target from the look
// axes; where those axes come from is the kit's axis source (the named axes unless a scene installs its own,
// such as an on-screen joystick).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core.h"

namespace engine {
class Camera;
}

namespace pkg {

// The look axes the shots read ("Mouse X", "Mouse Y"); empty: engine::Input's named axes.
class CameraAxes {
public:
    using Source = std::function<float(const std::string& axis)>;
    static void SetSource(Source source) { source_ = std::move(source); }
    static float Get(const std::string& axis);

private:
    static inline Source source_;
};

class VirtualCamera : public engine::Component {
public:
    int priority = 10;
    float fieldOfView = 60.0f;
    // Orbit: when `follow` is set the shot sits `distance` from it at `yaw`/`pitch` degrees, turning with the
    // look axes at `degreesPerUnit`; otherwise the shot is this object's own pose.
    engine::Ref<engine::Transform> follow;
    float distance = 6.0f;
    float height = 1.6f;  // the point looked at, above the target's origin
    float yaw = 0.0f, pitch = 15.0f;
    float degreesPerUnit = 120.0f;  // per unit of axis per second
    engine::Vector2 pitchLimits{-10.0f, 60.0f};

    // The shot's pose this frame.
    engine::Vector3 ShotPosition() const;
    engine::Quaternion ShotRotation() const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    static const std::vector<VirtualCamera*>& all() { return all_; }

private:
    static inline std::vector<VirtualCamera*> all_;
};

REFLECT_OUT_OF_LINE(VirtualCamera, FIELD(priority), FIELD(fieldOfView), FIELD(follow), FIELD(distance),
                    FIELD(height), FIELD(yaw), FIELD(pitch), FIELD(degreesPerUnit))

class CameraBrain : public engine::Component {
public:
    float blendSeconds = 1.0f;           // a change of live shot eases over this long (0: a cut)
    engine::Ref<engine::Camera> output;  // empty: the Camera on this object

    VirtualCamera* live() const { return live_.get(); }
    bool blending() const { return blendLeft_ > 0.0f; }

    void LateUpdate() override;

private:
    engine::Ref<VirtualCamera> live_;
    engine::Vector3 fromPosition_{0.0f};
    engine::Quaternion fromRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float fromFov_ = 60.0f;
    float blendLeft_ = 0.0f;
};

REFLECT_OUT_OF_LINE(CameraBrain, FIELD(blendSeconds), FIELD(output),
                    PROP_RO(blending, [](Self& b) { return b.blending(); }))

}  // namespace pkg
