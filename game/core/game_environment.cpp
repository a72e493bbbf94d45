// GameEnvironment: the scene's navigation data in and out of the live mesh.
#include "game/core/game_environment.h"

void GameEnvironment::Start() { SetNavigationData(); }

void GameEnvironment::OnEnable() {
    // Before Start the data goes in at Start; later, an enable undoes the removal of the last disable.
    if (started()) SetNavigationData();
}

void GameEnvironment::OnDisable() {
    if (instances[0].valid()) engine::NavMesh::RemoveNavMeshData(instances[0]);
}

void GameEnvironment::SetNavigationData() {
    if (envNavigationData.empty() || instances[0].valid()) return;
    instances[0] = engine::NavMesh::AddNavMeshData(envNavigationData);
}

REFLECT_DEFINE(GameEnvironment)
