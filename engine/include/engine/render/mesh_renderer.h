// MeshRenderer: draws a Mesh with the object's transform and its material. Renderers that share a mesh and a
// material are drawn together in one instanced call.
#pragma once

#include <memory>
#include <string>

#include "engine/core/reflection.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

class GameObject;

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other) = default;

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    // The mesh's box turned into world space (the transform's position when there is no mesh).
    Bounds bounds() const override;

private:
    std::shared_ptr<Mesh> mesh_;
    // World bounds are cached until the transform or the mesh changes.
    mutable uint32_t boundsTransformVersion_ = ~0u, boundsMeshVersion_ = ~0u, boundsMeshId_ = ~0u;
    mutable Bounds worldBounds_;
};

REFLECT_OUT_OF_LINE(MeshRenderer, BASE(Renderer),
                    PROP_RO(mesh, [](Self& r) { return r.mesh() ? r.mesh()->name : std::string(); }))

// A new object with a MeshRenderer of the shared primitive mesh and the default white material (no
// collider: physics adds its own), under `parent` (nullptr: a root of the active scene).
GameObject* CreatePrimitive(PrimitiveType type, const std::string& name = "", GameObject* parent = nullptr);

}  // namespace engine
