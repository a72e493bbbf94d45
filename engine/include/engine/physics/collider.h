// Collider: the base of every physics shape on an object (box, sphere, capsule, triangle mesh, wheel), with
// the trigger switch, the surface material, the world bounds and the closest-point query. A collider without
// a Rigidbody above it is static and follows its transform when game code moves it; one below a Rigidbody
// is part of that body.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/math/types.h"
#include "engine/physics/rigidbody.h"

namespace engine {

struct RaycastHit;

namespace physics_detail {
struct ColliderState;
struct ShapeDesc;
class PhysicsWorld;
class CarVehicle;
}  // namespace physics_detail

// Surface of a collider. Two touching surfaces use the average of their frictions and of their bouncinesses.
// A Rigidbody made of several colliders touches with the material of its first one.
struct PhysicMaterial {
    float dynamicFriction = 0.6f;  // 0 = ice, 1 = rubber on concrete
    float staticFriction = 0.6f;   // kept for the inspector; the solver uses dynamicFriction
    float bounciness = 0.0f;       // 0 = no bounce, 1 = keeps all its speed
};
REFLECT_OUT_OF_LINE(PhysicMaterial, FIELD(dynamicFriction), FIELD(staticFriction), FIELD(bounciness))

class Collider : public Component {
public:
    Collider();
    Collider(const Collider& other);  // copies the settings; the copy is a new collider
    ~Collider() override;

    // A trigger takes part in no collision: it reports OnTriggerEnter/Stay/Exit for colliders overlapping
    // it (at least one side needs a Rigidbody, kinematic or not) and is found by queries that allow triggers.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    const PhysicMaterial& material() const { return material_; }
    void SetMaterial(const PhysicMaterial& material);

    // The Rigidbody this collider belongs to: the nearest enabled one on its object or above it.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape (zero size at the object's position while the collider is disabled).
    Bounds bounds() const;
    // The point of the shape nearest to `position` (the position itself when it is inside). Mesh colliders
    // answer with their bounds.
    virtual Vector3 ClosestPoint(const Vector3& position) const;
    Vector3 ClosestPointOnBounds(const Vector3& position) const;
    // Ray against this collider alone (its layer and trigger flag do not matter). maxDistance in metres.
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance) const;

    int layer() const;  // the layer of the collider's object

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    physics_detail::ColliderState* state() const { return state_.get(); }
    // The shape in the collider's local space (used by the physics world to build it).
    virtual void DescribeShape(physics_detail::ShapeDesc& out) const = 0;

protected:
    // Call after a change of a shape setting (size, radius, ...): the shape is rebuilt before the next query
    // or step.
    void ShapeChanged();

private:
    friend class physics_detail::PhysicsWorld;
    bool isTrigger_ = false;
    PhysicMaterial material_;
    std::unique_ptr<physics_detail::ColliderState> state_;
};

REFLECT_OUT_OF_LINE(Collider,
                    PROP(
                        isTrigger, [](Self& c) { return c.isTrigger(); },
                        [](Self& c, bool v) { c.SetIsTrigger(v); }),
                    PROP_RO(attachedRigidbody, [](Self& c) { return c.attachedRigidbody(); }),
                    PROP_RO(material, [](Self& c) { return &c.material(); }),
                    PROP_RO(layer, [](Self& c) { return c.layer(); }))

}  // namespace engine
