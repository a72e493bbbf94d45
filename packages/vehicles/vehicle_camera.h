// VehicleCamera: the chase camera of the car, bike, flying car and tank. It sits `distance` metres behind and
// `height` metres above its `target`, swings round after the target's heading with a little lag, looks
// ahead along the target's velocity, pulls back and widens its view with speed, can be orbited with the
// mouse or the right stick (swinging back behind the vehicle after a pause, or staying where it was put for
// the tank), and moves in front of walls that would hide the vehicle.
//
// It follows the target as drawn: between physics steps the target's pose is interpolated the way the
// renderer does it, so a fast car does not judder in the view. Put it on the camera object; Snap() after
// switching target jumps straight to the new view.
#pragma once

#include "engine/core.h"
#include "packages/vehicles/fresh_state.h"

namespace engine {
class Camera;
class Rigidbody;
}  // namespace engine

namespace pkg {

class VehicleCamera : public engine::Component {
public:
    engine::Ref<engine::Transform> target;  // the vehicle followed
    float distance = 7.0f;                  // metres behind the target
    float height = 2.6f;                    // metres above the target's origin
    float lookHeight = 1.1f;                // metres above the target's origin looked at
    float rotationDamping = 4.0f;           // 1/s: how fast the view swings round after the heading
    float heightDamping = 6.0f;             // 1/s: how fast the view follows bumps and jumps
    float lookAhead = 0.15f;                // seconds of the target's velocity the look point leads by
    float speedPullBack = 0.06f;            // extra metres of distance per m/s of speed
    float speedDamping = 2.0f;              // 1/s: how fast the pull-back follows the speed
    float fieldOfView = 60.0f;              // degrees at rest
    float speedFieldOfView = 14.0f;         // extra degrees at 40 m/s
    bool followVelocity = true;             // when driving backwards fast, keep looking along the body

    // ---- Orbit by mouse or right stick ("Mouse X", "Mouse Y")
    bool useInput = true;           // read the look axes
    float orbitSensitivity = 2.5f;  // degrees per unit of the look axes
    float recenterDelay = 1.5f;     // seconds after the last look input before the view swings back
                                    // behind the vehicle; negative: it stays (the tank aims with it)
    float recenterSpeed = 120.0f;   // degrees per second of that swing
    float minPitch = -15.0f;        // degrees of orbit below the resting view
    float maxPitch = 55.0f;         // degrees above it

    // ---- Keeping the vehicle in view
    bool avoidObstacles = true;
    float collisionRadius = 0.3f;  // metres
    int obstacleMask = engine::LayerMask::kDefaultRaycastLayers;

    // ---- State
    float orbitYaw() const { return rt_.orbitYaw; }      // degrees the view is orbited from behind
    float orbitPitch() const { return rt_.orbitPitch; }  // degrees above the resting view
    // The distance used this frame (distance plus the speed pull-back, less any wall in the way).
    float currentDistance() const { return rt_.usedDistance; }

    void SetTarget(engine::Transform* newTarget);
    // Jumps to the wanted view now (no swing, no lag).
    void Snap();
    // Orbits the view from code (degrees added to the orbit).
    void Orbit(float yawDegrees, float pitchDegrees);

    void FixedUpdate() override;
    void LateUpdate() override;

private:
    struct Runtime {
        engine::Transform* followed = nullptr;  // target the poses below belong to
        engine::Rigidbody* body = nullptr;
        engine::Vector3 previous{0.0f};  // target position at the last fixed step
        bool hasPrevious = false, placed = false;
        float yaw = 0.0f, lookY = 0.0f, pullBack = 0.0f;
        float orbitYaw = 0.0f, orbitPitch = 0.0f, lastLook = -1000.0f;
        float usedDistance = 0.0f;
    };
    void Follow(float dt, bool snap);
    engine::Vector3 DrawnTargetPosition() const;

    FreshState<Runtime> rt_;
};

REFLECT_OUT_OF_LINE(VehicleCamera, FIELD(target), FIELD(distance), FIELD(height), FIELD(lookHeight),
                    FIELD(rotationDamping), FIELD(heightDamping), FIELD(lookAhead), FIELD(speedPullBack),
                    FIELD(speedDamping), FIELD(fieldOfView), FIELD(speedFieldOfView), FIELD(followVelocity),
                    FIELD(useInput), FIELD(orbitSensitivity), FIELD(recenterDelay), FIELD(recenterSpeed),
                    FIELD(minPitch), FIELD(maxPitch), FIELD(avoidObstacles), FIELD(collisionRadius),
                    FIELD(obstacleMask), PROP_RO(orbitYaw, [](Self& c) { return c.orbitYaw(); }),
                    PROP_RO(orbitPitch, [](Self& c) { return c.orbitPitch(); }),
                    PROP_RO(currentDistance, [](Self& c) { return c.currentDistance(); }), OP(SetTarget),
                    OP(Snap), OP(Orbit))

}  // namespace pkg
