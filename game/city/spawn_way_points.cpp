// SpawnWayPoints: marker pairs on mesh vertices.
#include "game/city/spawn_way_points.h"

#include <string>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/matrix.h"
#include "engine/render/mesh_renderer.h"

// Steps through a mesh's vertex list by index, places two prefab instances per step and returns
// how many markers were made. The mesh and the step are checked first, and a failed check logs an
// error and returns 0. Vertices are taken from mesh space to world space through this object's own
// transform.
int SpawnWayPoints::SpawnWayPointsOnMesh() {
    if (!mesh && meshfilter) mesh = meshfilter->mesh();
    if (!mesh) {
        engine::Debug::LogError("SpawnWayPoints on '{}': no mesh to place markers on", gameObject()->Path());
        return 0;
    }
    // A step of 0 would leave c unchanged and the loop would never end.
    if (skipOffset <= 0) {
        engine::Debug::LogError("SpawnWayPoints on '{}': skipOffset {} must be above 0", gameObject()->Path(),
                                skipOffset);
        return 0;
    }
    const engine::Matrix4x4 toWorld = transform()->localToWorldMatrix();
    const std::vector<engine::Vector3>& vertices = mesh->vertices();
    const int count = static_cast<int>(vertices.size());
    int made = 0;
    // With 20 vertices, start 0 and step 5, the pairs are 0-5 and 10-15, giving 4 markers. With 15
    // vertices the second pair would need index 15, so only 2 are made. A negative start makes
    // none.
    for (int c = startingVertex; c >= 0 && c < count && c + skipOffset < count; c += 2 * skipOffset) {
        engine::Debug::Log("SpawnWayPoints: vertex {} at ({}, {}, {})", c, vertices[c].x, vertices[c].y,
                           vertices[c].z);
        const engine::Vector3 a = engine::MultiplyPoint(toWorld, vertices[c]);
        const engine::Vector3 b = engine::MultiplyPoint(toWorld, vertices[c + skipOffset]);
        engine::GameObject* first = engine::Instantiate(prefab, a, engine::kQuatIdentity);
        engine::GameObject* second = engine::Instantiate(prefab, b, engine::kQuatIdentity);
        if (!first || !second) return made;
        first->transform()->SetPosition(first->transform()->position() + positionOffset);
        second->transform()->SetPosition(second->transform()->position() + positionOffset);
        first->SetName(std::to_string(c));
        second->SetName(std::to_string(c + skipOffset));
        first->transform()->LookAt(*second->transform());
        // Copies the direction LookAt has just set, so the first marker must be turned before
        // this.
        second->transform()->SetForward(first->transform()->forward());
        made += 2;
    }
    return made;
}

REFLECT_DEFINE(SpawnWayPoints)
