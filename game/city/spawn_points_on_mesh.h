// SpawnPointsOnMesh: a placeholder that caches the shared mesh of its holder at start; spawning and its
// per-frame step do nothing.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/render/mesh.h"

namespace engine {
class MeshRenderer;
}

class SpawnPointsOnMesh : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> MeshOfObject;  // the mesh holder
    std::shared_ptr<engine::Mesh> sharedMesh;        // cached at start

    void Start() override;
    void SpawnObjects() {}
};

REFLECT_OUT_OF_LINE(SpawnPointsOnMesh, FIELD(MeshOfObject), OP(SpawnObjects))
