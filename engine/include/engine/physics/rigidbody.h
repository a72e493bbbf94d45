// Rigidbody: makes an object move under physics. The colliders on the object and on its children (down to a
// child that has its own Rigidbody) form the body's shape; after each physics step the body's pose is written
// back to the object's transform, and moving the transform from game code teleports the body.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace engine {

namespace physics_detail {
struct BodyState;
class PhysicsWorld;
}  // namespace physics_detail

// How AddForce and its relatives read their vector.
enum class ForceMode {
    Force,           // newtons, spread over the next physics step (uses mass)
    Acceleration,    // m/s², spread over the next physics step (ignores mass)
    Impulse,         // N·s, changes the velocity at once (uses mass)
    VelocityChange,  // m/s, changes the velocity at once (ignores mass)
};
REFLECT_ENUM(ForceMode, Force, Acceleration, Impulse, VelocityChange)

// Axes a body may not move along or turn about (world axes). Flags combine with |.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
REFLECT_ENUM(RigidbodyConstraints, None, FreezePositionX, FreezePositionY, FreezePositionZ, FreezeRotationX,
             FreezeRotationY, FreezeRotationZ, FreezePosition, FreezeRotation, FreezeAll)
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
inline RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
inline bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// How fast bodies are checked against thin obstacles.
enum class CollisionDetectionMode {
    Discrete,              // one overlap test per step (fine for anything slower than its size per step)
    Continuous,            // swept test against the world: fast projectiles do not tunnel through walls
    ContinuousDynamic,     // same as Continuous here
    ContinuousSpeculative  // same as Continuous here
};
REFLECT_ENUM(CollisionDetectionMode, Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative)

class Rigidbody : public Component {
public:
    Rigidbody();
    Rigidbody(const Rigidbody& other);  // copies the settings and the velocity; the copy is a new body
    ~Rigidbody() override;

    // ---- Settings
    float mass() const { return mass_; }  // kg, default 1 (values below 1e-7 are raised to it)
    void SetMass(float kg);
    // Linear drag, 1/s (0 = none, the default): each step the velocity is divided by (1 + drag · dt).
    float drag() const { return drag_; }
    void SetDrag(float drag);
    // Angular drag, 1/s (default 0.05), applied the same way to the angular velocity.
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }  // default true
    void SetUseGravity(bool use);
    // A kinematic body is moved only by MovePosition/MoveRotation or its transform; it pushes dynamic bodies
    // and is never pushed back. Default false.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints c);
    // false: the body's colliders touch nothing (queries still find them). Default true.
    bool detectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool detect);
    // Largest angular speed, rad/s (default 7); faster spins are clamped after each step.
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float radiansPerSecond);
    CollisionDetectionMode collisionDetectionMode() const { return collisionMode_; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    // Centre of mass in the object's local axes, metres from its origin (the object's scale is not applied).
    // Computed from the colliders (volume-weighted centres) until set; ResetCenterOfMass goes back to that.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(const Vector3& local);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    // Principal moments of inertia about the centre of mass, kg·m² (computed from the colliders).
    Vector3 inertiaTensor() const;

    // ---- State
    Vector3 velocity() const;  // m/s of the centre of mass
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;  // rad/s, world axes
    void SetAngularVelocity(const Vector3& w);
    // The body's pose: the object's world position and rotation. Setting teleports the body and its
    // transform at once (no velocity is implied).
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    // Moves the body to the pose during the next physics step. A kinematic body sweeps there with the
    // matching velocity, so it pushes what is in the way; a dynamic body is teleported (its velocity is
    // kept).
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);
    // Velocity of the body at a world point / at a point in the object's local space (m/s).
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;
    Vector3 GetRelativePointVelocity(const Vector3& localPoint) const;

    // ---- Sleeping: a body that has been nearly still for about a second sleeps and costs almost nothing
    // until something touches it, a force is added or its velocity is set.
    bool IsSleeping() const;
    void Sleep();   // sleeps now (velocities become zero)
    void WakeUp();  // awake now

    // ---- Forces (ignored by kinematic bodies; every call wakes the body)
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
    // Torque about the centre of mass, world axes (N·m; Acceleration/VelocityChange: rad/s² and rad/s).
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& localTorque, ForceMode mode = ForceMode::Force);
    // A force at a world point: pushes the centre of mass and turns the body about it.
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    // A blast at `explosionPosition`, pushing the body away from it:
    //   d = distance from explosionPosition to the nearest point of the body's bounds (0 inside them);
    //   nothing happens when radius > 0 and d >= radius;
    //   magnitude = explosionForce · (1 - d / radius), or explosionForce when radius <= 0;
    //   direction = from the apparent centre C = explosionPosition - (0, upwardsModifier, 0) to the body's
    //   centre of mass, normalised (straight up when they coincide). So a positive upwardsModifier places the
    //   apparent centre that many metres lower, below the body, and the push gains an upward part.
    // The force acts at the centre of mass (no spin) with the given mode.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    physics_detail::BodyState* state() const { return state_.get(); }

private:
    friend class physics_detail::PhysicsWorld;
    void PushSettings();  // settings -> the simulated body (when it exists)

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool detectCollisions_ = true;
    bool customCenterOfMass_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    CollisionDetectionMode collisionMode_ = CollisionDetectionMode::Discrete;
    float maxAngularVelocity_ = 7.0f;
    Vector3 centerOfMass_{0.0f};
    Vector3 initialVelocity_{0.0f};         // velocity set before the body exists
    Vector3 initialAngularVelocity_{0.0f};  // likewise
    std::unique_ptr<physics_detail::BodyState> state_;
};

REFLECT_OUT_OF_LINE(
    Rigidbody,
    PROP(
        mass, [](Self& r) { return r.mass(); }, [](Self& r, float v) { r.SetMass(v); }),
    PROP(
        drag, [](Self& r) { return r.drag(); }, [](Self& r, float v) { r.SetDrag(v); }),
    PROP(
        angularDrag, [](Self& r) { return r.angularDrag(); }, [](Self& r, float v) { r.SetAngularDrag(v); }),
    PROP(
        useGravity, [](Self& r) { return r.useGravity(); }, [](Self& r, bool v) { r.SetUseGravity(v); }),
    PROP(
        isKinematic, [](Self& r) { return r.isKinematic(); }, [](Self& r, bool v) { r.SetIsKinematic(v); }),
    PROP(
        constraints, [](Self& r) { return r.constraints(); },
        [](Self& r, RigidbodyConstraints v) { r.SetConstraints(v); }),
    PROP(
        detectCollisions, [](Self& r) { return r.detectCollisions(); },
        [](Self& r, bool v) { r.SetDetectCollisions(v); }),
    PROP(
        maxAngularVelocity, [](Self& r) { return r.maxAngularVelocity(); },
        [](Self& r, float v) { r.SetMaxAngularVelocity(v); }),
    PROP(
        collisionDetectionMode, [](Self& r) { return r.collisionDetectionMode(); },
        [](Self& r, CollisionDetectionMode v) { r.SetCollisionDetectionMode(v); }),
    PROP(
        centerOfMass, [](Self& r) { return r.centerOfMass(); },
        [](Self& r, Vector3 v) { r.SetCenterOfMass(v); }),
    PROP_RO(worldCenterOfMass, [](Self& r) { return r.worldCenterOfMass(); }),
    PROP_RO(inertiaTensor, [](Self& r) { return r.inertiaTensor(); }),
    PROP(
        velocity, [](Self& r) { return r.velocity(); }, [](Self& r, Vector3 v) { r.SetVelocity(v); }),
    PROP(
        angularVelocity, [](Self& r) { return r.angularVelocity(); },
        [](Self& r, Vector3 v) { r.SetAngularVelocity(v); }),
    PROP(
        position, [](Self& r) { return r.position(); }, [](Self& r, Vector3 v) { r.SetPosition(v); }),
    PROP(
        rotation, [](Self& r) { return r.rotation(); }, [](Self& r, Quaternion v) { r.SetRotation(v); }),
    PROP_RO(isSleeping, [](Self& r) { return r.IsSleeping(); }), OP(Sleep), OP(WakeUp), OP(MovePosition),
    OP(MoveRotation), OP(ResetCenterOfMass), OP(AddForce), OP(AddRelativeForce), OP(AddTorque),
    OP(AddRelativeTorque), OP(AddForceAtPosition))

}  // namespace engine
