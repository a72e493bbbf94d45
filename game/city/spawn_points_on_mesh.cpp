// SpawnPointsOnMesh: the cached mesh.
#include "game/city/spawn_points_on_mesh.h"

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"

// Takes the mesh from the assigned renderer; with none assigned, sharedMesh keeps its value.
void SpawnPointsOnMesh::Start() {
    if (MeshOfObject) sharedMesh = MeshOfObject->mesh();
}

REFLECT_DEFINE(SpawnPointsOnMesh)
