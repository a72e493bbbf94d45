// WheelCollider: one wheel of a car, on a child object of the car body's Rigidbody. The wheel is a ray along
// the suspension that carries the car on a spring and damper, drives it with motor torque, brakes it and
// grips the ground sideways. All wheels of one body form one vehicle; they are numbered in hierarchy order
// (depth first from the body's object), which by convention makes 0 and 1 the front wheels and 2 and 3 the
// rear ones. The settings are read every physics step, so game code simply writes the fields. The wheel
// rays pass through colliders on the Water layer: a car driven into water sinks onto its body.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

inline constexpr int kWaterLayer = 4;  // the built-in "Water" layer

// The suspension spring. Forces are per wheel.
struct JointSpring {
    float spring = 35000.0f;      // N/m
    float damper = 4500.0f;       // N·s/m
    float targetPosition = 0.5f;  // 0..1 of suspensionDistance: 0 fully extended, 1 fully compressed
};
REFLECT_OUT_OF_LINE(JointSpring, FIELD(spring), FIELD(damper), FIELD(targetPosition))

// Tyre grip. The sideways curve sets the tyre's grip (friction coefficient = extremumValue × stiffness, about
// 1 for road tyres) for both directions, driving and braking counting half as much as sliding sideways; the
// forward curve and the slip values are kept for the inspector.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;
};
REFLECT_OUT_OF_LINE(WheelFrictionCurve, FIELD(extremumSlip), FIELD(extremumValue), FIELD(asymptoteSlip),
                    FIELD(asymptoteValue), FIELD(stiffness))

// Where a grounded wheel touches the ground.
struct WheelHit {
    Vector3 point{0.0f};           // world contact point
    Vector3 normal{0.0f};          // ground normal
    Vector3 forwardDir{0.0f};      // rolling direction on the ground
    Vector3 sidewaysDir{0.0f};     // axle direction on the ground
    float force = 0.0f;            // suspension force, N
    float forwardSlip = 0.0f;      // 0 while the tyre grips, towards 1 as it spins or locks
    float sidewaysSlip = 0.0f;     // sideways speed of the tyre over the ground, m/s
    Collider* collider = nullptr;  // what the wheel stands on
};

class WheelCollider : public Collider {
public:
    WheelCollider() = default;
    WheelCollider(const WheelCollider&) = default;

    // ---- Set-up (metres, local to the wheel's object)
    Vector3 center{0.0f};             // wheel centre at full compression, relative to the object
    float radius = 0.5f;              // m
    float suspensionDistance = 0.3f;  // m of travel below `center`, along the object's -Y
    JointSpring suspensionSpring;
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction;
    float mass = 20.0f;                  // kg (kept for the inspector)
    float wheelDampingRate = 0.25f;      // rolling resistance while neither motor nor brake acts (0 = none)
    float forceAppPointDistance = 0.0f;  // kept for the inspector; sideways forces act low on the body

    // ---- Driving, read every physics step
    float steerAngle = 0.0f;   // degrees about the car's up axis; positive turns right (towards +X)
    float motorTorque = 0.0f;  // N·m, positive drives forward (+Z of the car)
    float brakeTorque = 0.0f;  // N·m, >= 0; while it is above zero it wins over the motor

    // ---- State after the last physics step
    float rpm() const { return rpm_; }  // wheel turns per minute, positive rolling forward
    bool isGrounded() const { return grounded_; }
    // True and filled in when the wheel touches the ground.
    bool GetGroundHit(WheelHit& hit) const;
    // World pose of the wheel (centre, and rotation with steering and spin) for drawing it.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    // Index of this wheel in its vehicle (-1 while it has none).
    int wheelIndex() const { return index_; }
    // Compression of the suspension, metres (0 = fully extended).
    float compression() const { return compression_; }

    // Sub-stepping request of the car's wheels, kept as given (the wheels are solved once per step).
    void ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold, int stepsAboveThreshold);
    float substepSpeedThreshold() const { return substepSpeedThreshold_; }
    int substepsBelowThreshold() const { return substepsBelow_; }
    int substepsAboveThreshold() const { return substepsAbove_; }

    Vector3 ClosestPoint(const Vector3& position) const override;
    void DescribeShape(physics_detail::ShapeDesc& out) const override;

private:
    friend class physics_detail::PhysicsWorld;
    friend class physics_detail::CarVehicle;
    float rpm_ = 0.0f;
    bool grounded_ = false;
    float compression_ = 0.0f;
    int index_ = -1;
    WheelHit hit_;
    Vector3 posePosition_{0.0f};
    Quaternion poseRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool hasPose_ = false;
    float substepSpeedThreshold_ = 5.0f;
    int substepsBelow_ = 12;
    int substepsAbove_ = 15;
};

REFLECT_OUT_OF_LINE(WheelCollider, BASE(Collider), FIELD(center), FIELD(radius), FIELD(suspensionDistance),
                    PROP_RO(suspensionSpring, [](Self& w) { return &w.suspensionSpring; }),
                    PROP_RO(forwardFriction, [](Self& w) { return &w.forwardFriction; }),
                    PROP_RO(sidewaysFriction, [](Self& w) { return &w.sidewaysFriction; }), FIELD(mass),
                    FIELD(wheelDampingRate), FIELD(forceAppPointDistance), FIELD(steerAngle),
                    FIELD(motorTorque), FIELD(brakeTorque), PROP_RO(rpm, [](Self& w) { return w.rpm(); }),
                    PROP_RO(isGrounded, [](Self& w) { return w.isGrounded(); }),
                    PROP_RO(wheelIndex, [](Self& w) { return w.wheelIndex(); }), OP(ConfigureVehicleSubsteps))

}  // namespace engine
