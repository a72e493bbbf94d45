// SpawnWayPoints: an authoring command that lays pairs of waypoint markers on the vertices of a mesh: vertex
// c and vertex c + skipOffset make a pair (the first marker faces the second, the second takes its
// direction), then c moves on by twice skipOffset; no half pair is made. The city generator can call it.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/prefab.h"
#include "engine/core/reflection.h"
#include "engine/render/mesh.h"

namespace engine {
class MeshRenderer;
}

class SpawnWayPoints : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> meshfilter;  // where the mesh comes from
    engine::Prefab prefab;                         // the marker to place
    std::shared_ptr<engine::Mesh> mesh;            // source of vertices (the holder's mesh when empty)
    engine::Vector3 positionOffset{0.0f};          // added to each placed marker's position
    int startingVertex = 0;                        // first vertex index
    int skipOffset = 5;                            // vertex indices between the two markers of a pair
    int maxVertices = 10;                          // not used

    // Places the pairs and returns how many markers it made.
    int SpawnWayPointsOnMesh();
};

REFLECT_OUT_OF_LINE(SpawnWayPoints, FIELD(meshfilter), FIELD(positionOffset), FIELD(startingVertex),
                    FIELD(skipOffset), FIELD(maxVertices), OP(SpawnWayPointsOnMesh))
