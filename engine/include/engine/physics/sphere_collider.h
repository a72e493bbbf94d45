// SphereCollider: a ball in the object's local space; its radius is scaled by the largest axis of the
// object's scale.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;

    Vector3 center() const { return center_; }  // local metres, default (0, 0, 0)
    void SetCenter(const Vector3& c);
    float radius() const { return radius_; }  // metres, default 0.5
    void SetRadius(float r);

    Vector3 ClosestPoint(const Vector3& position) const override;
    void DescribeShape(physics_detail::ShapeDesc& out) const override;

private:
    Vector3 center_{0.0f};
    float radius_ = 0.5f;
};

REFLECT_OUT_OF_LINE(SphereCollider, BASE(Collider),
                    PROP(
                        center, [](Self& c) { return c.center(); },
                        [](Self& c, Vector3 v) { c.SetCenter(v); }),
                    PROP(
                        radius, [](Self& c) { return c.radius(); }, [](Self& c, float v) { c.SetRadius(v); }))

}  // namespace engine
