// MeshCollider: a static triangle mesh (roads, terrain, building shells) given as vertices in the object's
// local space and three indices per triangle. Meant for colliders without a Rigidbody or on a kinematic one;
// on a dynamic body it still blocks other bodies but does not move its own.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    MeshCollider(const MeshCollider&) = default;

    // Replaces the mesh. Indices must come in threes and stay below the vertex count; a bad mesh logs one
    // error and leaves the collider empty.
    void SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }

    void DescribeShape(physics_detail::ShapeDesc& out) const override;

private:
    std::vector<Vector3> vertices_;
    std::vector<uint32_t> indices_;
};

REFLECT_OUT_OF_LINE(MeshCollider, BASE(Collider),
                    PROP_RO(triangleCount, [](Self& c) { return c.triangleCount(); }))

}  // namespace engine
