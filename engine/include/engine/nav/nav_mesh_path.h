// NavMeshPath: the result of a path query on the navigation mesh, its corner points and whether it reaches
// the requested end.
#pragma once

#include <vector>

#include "engine/core/reflection.h"
#include "engine/math/types.h"

namespace engine {

enum class NavMeshPathStatus {
    PathComplete = 0,  // the corners end at the requested end point
    PathPartial = 1,   // the end cannot be reached: the corners end at the reachable point closest to it
    PathInvalid = 2,   // no path (start or end not on the mesh, or no mesh)
};
REFLECT_ENUM(NavMeshPathStatus, PathComplete, PathPartial, PathInvalid)

// A path kept by its owner and refilled by NavMesh::CalculatePath (reusing its storage).
struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::vector<Vector3> corners;  // world points on the mesh, start first; empty when invalid

    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
    // Sum of the corner-to-corner distances, metres (0 with fewer than two corners).
    float Length() const;
};
REFLECT_OUT_OF_LINE(NavMeshPath, FIELD(status), FIELD(corners))

}  // namespace engine
