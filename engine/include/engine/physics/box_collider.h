// BoxCollider: an oriented box in the object's local space (centre and full size, both scaled by the
// object's scale).
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;

    Vector3 center() const { return center_; }  // local metres, default (0, 0, 0)
    void SetCenter(const Vector3& c);
    Vector3 size() const { return size_; }  // local metres, default (1, 1, 1)
    void SetSize(const Vector3& s);

    Vector3 ClosestPoint(const Vector3& position) const override;
    void DescribeShape(physics_detail::ShapeDesc& out) const override;

private:
    Vector3 center_{0.0f};
    Vector3 size_{1.0f};
};

REFLECT_OUT_OF_LINE(BoxCollider, BASE(Collider),
                    PROP(
                        center, [](Self& c) { return c.center(); },
                        [](Self& c, Vector3 v) { c.SetCenter(v); }),
                    PROP(
                        size, [](Self& c) { return c.size(); }, [](Self& c, Vector3 v) { c.SetSize(v); }))

}  // namespace engine
