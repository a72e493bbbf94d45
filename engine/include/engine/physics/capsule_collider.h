// CapsuleCollider: a cylinder with half-sphere ends along one local axis (the usual shape of a character).
// `height` is the full length including both ends; a height below twice the radius gives a sphere.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider&) = default;

    Vector3 center() const { return center_; }  // local metres, default (0, 0, 0)
    void SetCenter(const Vector3& c);
    float radius() const { return radius_; }  // metres, default 0.5
    void SetRadius(float r);
    float height() const { return height_; }  // metres end to end, default 2
    void SetHeight(float h);
    int direction() const { return direction_; }  // 0 = X, 1 = Y (default), 2 = Z
    void SetDirection(int axis);

    Vector3 ClosestPoint(const Vector3& position) const override;
    void DescribeShape(physics_detail::ShapeDesc& out) const override;

private:
    Vector3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

REFLECT_OUT_OF_LINE(CapsuleCollider, BASE(Collider),
                    PROP(
                        center, [](Self& c) { return c.center(); },
                        [](Self& c, Vector3 v) { c.SetCenter(v); }),
                    PROP(
                        radius, [](Self& c) { return c.radius(); }, [](Self& c, float v) { c.SetRadius(v); }),
                    PROP(
                        height, [](Self& c) { return c.height(); }, [](Self& c, float v) { c.SetHeight(v); }),
                    PROP(
                        direction, [](Self& c) { return c.direction(); },
                        [](Self& c, int v) { c.SetDirection(v); }))

}  // namespace engine
