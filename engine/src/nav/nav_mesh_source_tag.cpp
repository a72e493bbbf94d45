// NavMeshSourceTag and NavMeshModifier: source geometry in world space for the navigation mesh build.
#include "engine/nav/nav_mesh_source_tag.h"

#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh.h"

namespace engine {

// Turns the shapes held by components into world-space triangles for the navigation mesh build. A
// tag stores either a box or a local triangle list, and both setters return the tag so that calls
// can be chained. AppendWorldTriangles reads the shape set last, moves it with the object's matrix
// at the time of the call, and adds to the caller's two lists without clearing them. Waking either
// component installs navigation on the current engine.
void NavMeshSourceTag::Awake() { InstallNavigation(Engine::Current()); }
void NavMeshModifier::Awake() { InstallNavigation(Engine::Current()); }

NavMeshSourceTag* NavMeshSourceTag::SetBox(const Vector3& boxSize, const Vector3& boxCenter) {
    shape = NavMeshSourceShape::Box;
    size = boxSize;
    center = boxCenter;
    return this;
}

NavMeshSourceTag* NavMeshSourceTag::SetTriangles(std::vector<Vector3> localVertices,
                                                 std::vector<int> triangleIndices) {
    shape = NavMeshSourceShape::Mesh;
    vertices = std::move(localVertices);
    indices = std::move(triangleIndices);
    return this;
}

namespace {

// Appends triangle (a, b, c), wound so that its right-hand normal points along `outward`.
void AddOriented(std::vector<int>& out, int a, int b, int c, const std::vector<Vector3>& v,
                 const Vector3& outward) {
    const Vector3 n = glm::cross(v[b] - v[a], v[c] - v[a]);
    // Swapping two corners reverses the normal. A triangle without area has a zero normal, so the
    // dot product is 0 and the given order stays.
    if (glm::dot(n, outward) < 0.0f) std::swap(b, c);
    out.insert(out.end(), {a, b, c});
}

}  // namespace

void NavMeshSourceTag::AppendWorldTriangles(std::vector<Vector3>& outVertices,
                                            std::vector<int>& outIndices) const {
    const Matrix4x4& m = transform()->localToWorldMatrix();
    // Indices count from the vertices already in the list: with 10 there, this shape's vertex 0
    // becomes 10.
    const int base = static_cast<int>(outVertices.size());
    if (shape == NavMeshSourceShape::Box) {
        const Vector3 h = size * 0.5f;
        // Bits 0, 1 and 2 of i choose the high side in x, y and z, so corner 5 (binary 101) lies
        // at +x, -y, +z.
        for (int i = 0; i < 8; ++i) {
            const Vector3 local =
                center + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
            outVertices.push_back(Vector3(m * Vector4(local, 1.0f)));
        }
        // Each face: the four corners with one coordinate bit fixed, wound outwards (also for a flat box).
        for (int axis = 0; axis < 3; ++axis) {
            // For axis 0 the values are bit 1, u 2 and w 4; side 1 then walks the corners 1, 3, 7,
            // 5 around the +x face.
            const int bit = 1 << axis, u = 1 << ((axis + 1) % 3), w = 1 << ((axis + 2) % 3);
            for (int side = 0; side < 2; ++side) {
                const int c0 = side ? bit : 0;
                const int a = base + c0, b = base + (c0 | u), c = base + (c0 | u | w), d = base + (c0 | w);
                // The w component stays 0, so the object's position does not enter the direction.
                Vector4 localOut(0.0f);
                localOut[axis] = side ? 1.0f : -1.0f;
                const Vector3 outward = Vector3(m * localOut);
                AddOriented(outIndices, a, b, c, outVertices, outward);
                AddOriented(outIndices, a, c, d, outVertices, outward);
            }
        }
        return;
    }
    const int nv = static_cast<int>(vertices.size());
    // Vertices go in before the index checks, including those of skipped triangles, so base +
    // index needs no remapping.
    for (const Vector3& v : vertices) outVertices.push_back(Vector3(m * Vector4(v, 1.0f)));
    if (indices.size() % 3 != 0)
        Debug::LogError("NavMeshSourceTag on '{}': {} indices is not a whole number of triangles", name(),
                        indices.size());
    int bad = 0;
    // The t + 2 bound leaves out one or two surplus indices instead of reading past the end: 7
    // indices give two triangles.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= nv || b >= nv || c >= nv) {
            ++bad;
            continue;
        }
        // Either winding: every triangle counts as facing up.
        AddOriented(outIndices, base + a, base + b, base + c, outVertices, kVec3Up);
    }
    if (bad > 0)
        Debug::LogError("NavMeshSourceTag on '{}': {} triangle(s) with an index outside 0..{} skipped",
                        name(), bad, nv - 1);
}

REFLECT_DEFINE(NavMeshSourceTag)
REFLECT_DEFINE(NavMeshModifier)

}  // namespace engine
