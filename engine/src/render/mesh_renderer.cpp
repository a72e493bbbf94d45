// MeshRenderer world bounds and CreatePrimitive.
#include "engine/render/mesh_renderer.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {

// World box of a local box under an affine matrix: centre moved, extents through the absolute matrix.
static Bounds TransformBounds(const Matrix4x4& m, const Bounds& local) {
    // With w = 1 the translation part of the matrix applies to the centre; the extents below are
    // lengths, so they skip it.
    const Vector3 c = Vector3(m * Vector4(local.center, 1.0f));
    // Each local axis adds its absolute image, scaled by its extent, so the box stays axis-aligned
    // and still encloses the turned one: a quarter turn about z takes extents (2, 1, 0) to (1, 2,
    // 0).
    Vector3 e{0.0f};
    for (int i = 0; i < 3; ++i)
        e += Vector3(std::fabs(m[i][0]), std::fabs(m[i][1]), std::fabs(m[i][2])) * local.extents[i];
    Bounds b;
    b.center = c;
    b.extents = e;
    return b;
}

Bounds MeshRenderer::bounds() const {
    const Transform* t = transform();
    if (!mesh_) return Bounds(t->position(), kVec3Zero);
    // The mesh id is compared along with its version because a newly assigned mesh may carry the
    // same version number as the old one.
    if (t->version() != boundsTransformVersion_ || mesh_->version() != boundsMeshVersion_ ||
        mesh_->id() != boundsMeshId_) {
        worldBounds_ = TransformBounds(t->localToWorldMatrix(), mesh_->bounds());
        boundsTransformVersion_ = t->version();
        boundsMeshVersion_ = mesh_->version();
        boundsMeshId_ = mesh_->id();
    }
    return worldBounds_;
}

GameObject* CreatePrimitive(PrimitiveType type, const std::string& name, GameObject* parent) {
    // An empty name falls back to the enumerator's reflected name.
    const std::string objectName =
        name.empty() ? *EnumOf<PrimitiveType>().NameOf(static_cast<int64_t>(type)) : name;
    GameObject* go = GameObject::Create(objectName, parent);
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetMesh(Mesh::Primitive(type));
    return go;
}

REFLECT_DEFINE(MeshRenderer)

}  // namespace engine
