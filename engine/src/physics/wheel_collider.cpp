// WheelCollider: the wheel's own queries; its simulation lives in the car's vehicle (car_vehicle.cpp).
#include "engine/physics/wheel_collider.h"

#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "physics_world.h"

namespace engine {

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    // The caller's hit is left untouched when the wheel is off the ground.
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    if (hasPose_) {
        position = posePosition_;
        rotation = poseRotation_;
        return;
    }
    // Not simulated yet: hanging at full extension below the centre.
    const Transform* t = transform();
    if (!t) return;
    rotation = t->rotation() * AngleAxis(steerAngle, kVec3Up);
    // Steering turns only the rotation, not this offset. With centre (0, 0.5, 0) and suspension
    // distance 0.3, an unrotated wheel hangs 0.2 above the transform's position; scale is not
    // applied.
    position = t->position() + t->rotation() * (center + kVec3Down * suspensionDistance);
}

void WheelCollider::ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold,
                                             int stepsAboveThreshold) {
    // The values are only stored here, without range checks.
    substepSpeedThreshold_ = speedThreshold;
    substepsBelow_ = stepsBelowThreshold;
    substepsAbove_ = stepsAboveThreshold;
}

Vector3 WheelCollider::ClosestPoint(const Vector3& p) const {
    Vector3 centre;
    Quaternion rot;
    GetWorldPose(centre, rot);
    const Vector3 d = p - centre;
    const float len = Magnitude(d);
    // Treats the wheel as a sphere around its current pose, not as a disc. Points inside come back
    // unchanged, which also avoids dividing by a zero length. For radius 0.5 at the origin, (2, 0,
    // 0) maps to (0.5, 0, 0).
    return len <= radius ? p : centre + d * (radius / len);
}

void WheelCollider::DescribeShape(physics_detail::ShapeDesc& out) const {
    out.type = physics_detail::ShapeDesc::Type::Wheel;
    out.center = center;
    out.radius = radius;
}

REFLECT_DEFINE(JointSpring)
REFLECT_DEFINE(WheelFrictionCurve)
REFLECT_DEFINE(WheelCollider)

}  // namespace engine
