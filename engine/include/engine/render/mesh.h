// Mesh: triangle geometry on the CPU (positions, normals, texture coordinates, vertex colours, indices) with
// its bounds, the built-in primitives (cube, sphere, cylinder, capsule, plane, quad) and generated meshes.
// Front faces wind clockwise as seen from outside: Cross(b - a, c - a) points out of the surface.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/math/bounds.h"
#include "engine/math/types.h"

namespace engine {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };
REFLECT_ENUM(PrimitiveType, Sphere, Capsule, Cylinder, Cube, Plane, Quad)

class Mesh {
public:
    Mesh();
    Mesh(const Mesh& other);  // a copy is a new mesh: new id, same geometry
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh();

    // A new mesh of the primitive, in the usual sizes: cube 1 m on each side, sphere 1 m across, cylinder and
    // capsule 2 m tall and 1 m across along Y, plane 10 m x 10 m in XZ facing +Y, quad 1 m x 1 m in XY facing
    // -Z (towards a camera that looks along +Z). All centred on the origin and flat-shaded (low-poly).
    static std::shared_ptr<Mesh> CreatePrimitive(PrimitiveType type);
    // The shared copy of a primitive (do not edit it: every renderer of that primitive draws it).
    static const std::shared_ptr<Mesh>& Primitive(PrimitiveType type);

    std::string name;

    // ---- geometry. Setting a channel replaces it; channels other than vertices may be empty (normals are
    // then computed, uvs read 0, colours read white). Indices are three per triangle.
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<uint32_t>& triangles() const { return triangles_; }
    void SetVertices(std::vector<Vector3> v);  // also recomputes the bounds
    void SetNormals(std::vector<Vector3> n);
    void SetUVs(std::vector<Vector2> uv);
    void SetColors(std::vector<Color> c);
    // Indices out of range or a count that is not a multiple of 3 log one error and keep the old triangles.
    void SetTriangles(std::vector<uint32_t> indices);
    void Clear();

    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }

    // One face normal per triangle written to its corners (shared corners get the last face's normal:
    // generated low-poly meshes use separate corners per face).
    void RecalculateNormals();
    void RecalculateBounds();
    // Local-space box around every vertex.
    const Bounds& bounds() const { return bounds_; }

    // Unique for the life of the program; `version` increases on every change, so GPU copies know to update.
    uint32_t id() const { return id_; }
    uint32_t version() const { return version_; }

private:
    uint32_t id_ = 0;
    uint32_t version_ = 1;
    std::vector<Vector3> vertices_, normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<uint32_t> triangles_;
    Bounds bounds_;
};

REFLECT_OUT_OF_LINE(Mesh, FIELD(name), PROP_RO(vertexCount, [](Self& m) { return m.vertexCount(); }),
                    PROP_RO(triangleCount, [](Self& m) { return m.triangleCount(); }))

// Builds a flat-shaded mesh triangle by triangle (each triangle gets its own three corners and face normal),
// the way the procedural props and the city are made.
class MeshBuilder {
public:
    // Corners clockwise as seen from the front side.
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Color& color = Color(1.0f),
                     const Vector2& uvA = {0, 0}, const Vector2& uvB = {1, 0}, const Vector2& uvC = {1, 1});
    // Corners a, b, c, d clockwise as seen from the front side (two triangles a-b-c and a-c-d).
    void AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                 const Color& color = Color(1.0f));
    // An axis-aligned box of `size` around `center`, all six faces outward.
    void AddBox(const Vector3& center, const Vector3& size, const Color& color = Color(1.0f));
    std::shared_ptr<Mesh> Build(const std::string& name = "Generated") const;
    bool empty() const { return vertices_.empty(); }

private:
    std::vector<Vector3> vertices_, normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
};

}  // namespace engine
