// NavMeshSourceTag: marks geometry as a source of the navigation mesh with an area (a box on the object's
// transform, or an explicit triangle list in the object's local space). NavMeshModifier overrides the area of
// every source on its object and below it, or leaves them out of the build.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/math/types.h"

namespace engine {

enum class NavMeshSourceShape {
    Box = 0,   // a box of `size` around `center`, turned and scaled with the transform
    Mesh = 1,  // `vertices` and `indices` (three per triangle), in local space
};
REFLECT_ENUM(NavMeshSourceShape, Box, Mesh)

class NavMeshSourceTag : public Component {
public:
    int area = 0;  // area index (NavMesh::GetAreaFromName); the top of a "Not Walkable" source is not walked
    NavMeshSourceShape shape = NavMeshSourceShape::Box;
    Vector3 center{0.0f};            // box centre in local space, metres
    Vector3 size{1.0f, 1.0f, 1.0f};  // box size in local space, metres
    std::vector<Vector3> vertices;   // Mesh: local positions
    std::vector<int> indices;        // Mesh: three per triangle

    void Awake() override;

    // Convenience set-ups (return this for chaining in scene builders).
    NavMeshSourceTag* SetBox(const Vector3& boxSize, const Vector3& boxCenter = Vector3(0.0f));
    NavMeshSourceTag* SetTriangles(std::vector<Vector3> localVertices, std::vector<int> triangleIndices);

    // The source's triangles in world space (12 for a box). Malformed mesh indices are skipped with an error.
    void AppendWorldTriangles(std::vector<Vector3>& outVertices, std::vector<int>& outIndices) const;
};
REFLECT_OUT_OF_LINE(NavMeshSourceTag, FIELD(area), FIELD(shape), FIELD(center), FIELD(size), FIELD(vertices),
                    FIELD(indices))

class NavMeshModifier : public Component {
public:
    bool overrideArea = true;      // replace the area of the sources on this object and its children
    int area = 0;                  // the area they get
    bool ignoreFromBuild = false;  // leave those sources out altogether

    void Awake() override;
};
REFLECT_OUT_OF_LINE(NavMeshModifier, FIELD(overrideArea), FIELD(area), FIELD(ignoreFromBuild))

}  // namespace engine
