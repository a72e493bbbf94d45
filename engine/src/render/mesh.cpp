// Mesh storage, flat-shaded mesh building and the built-in primitives.
#include "engine/render/mesh.h"

#include <array>
#include <atomic>
#include <cmath>

#include "engine/core/debug.h"
#include "engine/math/mathf.h"
#include "engine/math/vector.h"
#include "gpu_release.h"

namespace engine {
namespace {

// Builds and stores triangle meshes. MeshBuilder collects separate corners with a normal per face,
// and Build turns them into a Mesh; the primitive makers feed it boxes, grids and profiles turned
// about the Y axis. AddFacing settles the winding of the makers' triangles from a rough outward
// direction. Mesh setters raise version_ to mark changed data, and the destructor hands the mesh's
// id to the release list so that its GPU copy can be freed.
std::atomic<uint32_t> gNextMeshId{1};

// Adds a triangle whose front faces `outward` (the corners are swapped when they wind the other way).
void AddFacing(MeshBuilder& b, Vector3 p0, Vector3 p1, Vector3 p2, const Vector3& outward,
               Vector2 u0 = {0, 0}, Vector2 u1 = {1, 0}, Vector2 u2 = {1, 1}) {
    // Only the sign counts, so `outward` may be of any length and need not be the exact normal.
    // The UVs swap along with the corners, or the texture would end up on the wrong ones.
    if (Dot(Cross(p1 - p0, p2 - p0), outward) < 0.0f) {
        std::swap(p1, p2);
        std::swap(u1, u2);
    }
    b.AddTriangle(p0, p1, p2, Color(1.0f), u0, u1, u2);
}

// A point on a sphere-like surface of `radius` around the Y axis; `v` in [0, 1] from the bottom pole.
Vector3 Ring(float radius, float angle, float y) {
    // Angle 0 lies on +Z and a quarter turn on +X.
    return {radius * std::sin(angle), y, radius * std::cos(angle)};
}

std::shared_ptr<Mesh> MakeCube() {
    MeshBuilder b;
    b.AddBox(kVec3Zero, kVec3One);
    return b.Build("Cube");
}

std::shared_ptr<Mesh> MakeQuad() {
    MeshBuilder b;
    // The quad's front looks down -Z.
    const Vector3 out{0, 0, -1};
    AddFacing(b, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, out, {0, 0}, {0, 1}, {1, 1});
    AddFacing(b, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, out, {0, 0}, {1, 1}, {1, 0});
    return b.Build("Quad");
}

std::shared_ptr<Mesh> MakePlane() {
    // 10 x 10 cells so fog and shadows sample a large floor finely enough.
    MeshBuilder b;
    const int cells = 10;
    const float size = 10.0f, step = size / cells;
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            // Cells are 1 unit wide and centred on the origin: x = 0 starts at -5 and x = 9 ends
            // at 5.
            const float x0 = -size / 2 + x * step, z0 = -size / 2 + z * step;
            const Vector3 a{x0, 0, z0}, c{x0 + step, 0, z0 + step};
            const Vector3 p{x0, 0, z0 + step}, q{x0 + step, 0, z0};
            const Vector2 ua{x / float(cells), z / float(cells)},
                uc{(x + 1) / float(cells), (z + 1) / float(cells)};
            const Vector2 up{ua.x, uc.y}, uq{uc.x, ua.y};
            AddFacing(b, a, p, c, kVec3Up, ua, up, uc);
            AddFacing(b, a, c, q, kVec3Up, ua, uc, uq);
        }
    }
    return b.Build("Plane");
}

// A surface of revolution about Y from a profile of (radius, y) points, bottom to top; rings with radius 0
// become poles. Each quad is flat-shaded.
std::shared_ptr<Mesh> Revolve(const std::vector<Vector2>& profile, int segments, const std::string& name,
                              bool caps) {
    MeshBuilder b;
    const float step = Mathf::PI * 2.0f / segments;
    for (size_t r = 0; r + 1 < profile.size(); ++r) {
        const Vector2 lo = profile[r], hi = profile[r + 1];
        for (int s = 0; s < segments; ++s) {
            const float a0 = s * step, a1 = (s + 1) * step;
            const Vector3 p00 = Ring(lo.x, a0, lo.y), p01 = Ring(lo.x, a1, lo.y);
            const Vector3 p10 = Ring(hi.x, a0, hi.y), p11 = Ring(hi.x, a1, hi.y);
            const Vector3 mid = (p00 + p01 + p10 + p11) * 0.25f;
            // Removing the ring height leaves the direction away from the axis; half the radius
            // difference then tilts it. A cylinder wall gets no tilt, while the sphere's lowest
            // band (radius 0 to about 0.19) tilts down by about 0.096. AddFacing needs only this
            // rough direction.
            const Vector3 out = mid - Vector3(0, (lo.y + hi.y) * 0.5f, 0) +
                                Vector3(0, (lo.x - hi.x) * 0.5f, 0);  // leans up where the profile narrows
            const float u0 = s / float(segments), u1 = (s + 1) / float(segments);
            const float v0 = r / float(profile.size() - 1), v1 = (r + 1) / float(profile.size() - 1);
            // At a pole two corners coincide and one triangle of the quad would have no area, so
            // it is skipped. The test uses a small threshold because the cosine of a rounded
            // quarter turn is not exactly 0. A sphere of 8 bands and 16 segments thus has 224
            // triangles instead of 256.
            if (lo.x > 1e-6f) AddFacing(b, p00, p10, p01, out, {u0, v0}, {u0, v1}, {u1, v0});
            if (hi.x > 1e-6f) AddFacing(b, p01, p10, p11, out, {u1, v0}, {u0, v1}, {u1, v1});
        }
    }
    // Closes open ends with a fan around the axis, 16 triangles per end for the cylinder. Profiles
    // that end in poles are closed already and pass false.
    if (caps) {
        const Vector2 bottom = profile.front(), top = profile.back();
        for (int s = 0; s < segments; ++s) {
            const float a0 = s * step, a1 = (s + 1) * step;
            AddFacing(b, {0, bottom.y, 0}, Ring(bottom.x, a0, bottom.y), Ring(bottom.x, a1, bottom.y),
                      kVec3Down);
            AddFacing(b, {0, top.y, 0}, Ring(top.x, a0, top.y), Ring(top.x, a1, top.y), kVec3Up);
        }
    }
    return b.Build(name);
}

std::shared_ptr<Mesh> MakeSphere() {
    std::vector<Vector2> profile;
    const int rings = 8;
    for (int i = 0; i <= rings; ++i) {
        // Nine points from -90 to 90 degrees, 22.5 degrees apart, so the first and last are the
        // poles.
        const float t = -Mathf::PI / 2 + Mathf::PI * i / rings;
        profile.push_back({0.5f * std::cos(t), 0.5f * std::sin(t)});
    }
    return Revolve(profile, 16, "Sphere", false);
}

std::shared_ptr<Mesh> MakeCylinder() { return Revolve({{0.5f, -1.0f}, {0.5f, 1.0f}}, 16, "Cylinder", true); }

std::shared_ptr<Mesh> MakeCapsule() {
    std::vector<Vector2> profile;
    const int half = 4;
    for (int i = 0; i <= half; ++i) {  // bottom hemisphere, centre at y = -0.5
        const float t = -Mathf::PI / 2 + Mathf::PI / 2 * i / half;
        profile.push_back({0.5f * std::cos(t), -0.5f + 0.5f * std::sin(t)});
    }
    // The first point here has radius 0.5 at y = 0.5 and the last one of the bottom half has
    // radius 0.5 at y = -0.5; the band between them is the straight wall. The whole capsule
    // reaches from y = -1 to 1.
    for (int i = 0; i <= half; ++i) {  // top hemisphere, centre at y = 0.5
        const float t = Mathf::PI / 2 * i / half;
        profile.push_back({0.5f * std::cos(t), 0.5f + 0.5f * std::sin(t)});
    }
    return Revolve(profile, 16, "Capsule", false);
}

}  // namespace

// ---- Mesh ------------------------------------------------------------------------------------------------

Mesh::Mesh() : id_(gNextMeshId++) {}

// The copy gets its own id_, since the destructor releases by id and a shared one would be
// released while the other mesh still lives.
Mesh::Mesh(const Mesh& other)
    : name(other.name),
      id_(gNextMeshId++),
      vertices_(other.vertices_),
      normals_(other.normals_),
      uv_(other.uv_),
      colors_(other.colors_),
      triangles_(other.triangles_),
      bounds_(other.bounds_) {}

Mesh::~Mesh() { render_internal::ReleaseMeshId(id_); }

std::shared_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Cube:
            return MakeCube();
        case PrimitiveType::Sphere:
            return MakeSphere();
        case PrimitiveType::Cylinder:
            return MakeCylinder();
        case PrimitiveType::Capsule:
            return MakeCapsule();
        case PrimitiveType::Plane:
            return MakePlane();
        case PrimitiveType::Quad:
            return MakeQuad();
    }
    // Reached only by a value outside the enum.
    return MakeCube();
}

// Creates each primitive on first use and then returns the same mesh to every caller, so editing
// it changes it for all of them; CreatePrimitive gives a private one. The enum value is the array
// index and must stay within 0 to 5.
const std::shared_ptr<Mesh>& Mesh::Primitive(PrimitiveType type) {
    static std::array<std::shared_ptr<Mesh>, 6> cache;
    auto& slot = cache[static_cast<size_t>(type)];
    if (!slot) slot = CreatePrimitive(type);
    return slot;
}

// Call this before SetTriangles, which checks its indices against the vertices present at that
// moment.
void Mesh::SetVertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    RecalculateBounds();
    ++version_;
}
void Mesh::SetNormals(std::vector<Vector3> n) {
    normals_ = std::move(n);
    ++version_;
}
void Mesh::SetUVs(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    ++version_;
}
void Mesh::SetColors(std::vector<Color> c) {
    colors_ = std::move(c);
    ++version_;
}

void Mesh::SetTriangles(std::vector<uint32_t> indices) {
    if (indices.size() % 3 != 0) {
        Debug::LogError("Mesh '{}': {} triangle indices is not a multiple of 3", name, indices.size());
        return;
    }
    // All indices are checked before anything is stored, so a rejected list leaves the old
    // triangles and version_ as they were.
    for (uint32_t i : indices) {
        if (i >= vertices_.size()) {
            Debug::LogError("Mesh '{}': triangle index {} is out of range ({} vertices)", name, i,
                            vertices_.size());
            return;
        }
    }
    triangles_ = std::move(indices);
    ++version_;
}

void Mesh::Clear() {
    vertices_.clear(), normals_.clear(), uv_.clear(), colors_.clear(), triangles_.clear();
    bounds_ = Bounds();
    ++version_;
}

// A vertex shared by several triangles keeps the normal of the last one, so flat shading needs
// separate corners, as MeshBuilder makes them. Vertices in no triangle point up.
void Mesh::RecalculateNormals() {
    normals_.assign(vertices_.size(), kVec3Up);
    for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const uint32_t a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
        const Vector3 n = Normalized(Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]));
        normals_[a] = normals_[b] = normals_[c] = n;
    }
    ++version_;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        // Without vertices there is no first point to start from, so the bounds go back to their
        // default.
        bounds_ = Bounds();
        return;
    }
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) lo = Min(lo, v), hi = Max(hi, v);
    bounds_ = Bounds::FromMinMax(lo, hi);
}

// ---- MeshBuilder -----------------------------------------------------------------------------------------

void MeshBuilder::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Color& color,
                              const Vector2& uvA, const Vector2& uvB, const Vector2& uvC) {
    // The order of the corners sets the side the normal points to, by the same cross product that
    // AddFacing tests.
    const Vector3 n = Normalized(Cross(b - a, c - a));
    for (const Vector3* p : {&a, &b, &c})
        vertices_.push_back(*p), normals_.push_back(n), colors_.push_back(color);
    uv_.push_back(uvA), uv_.push_back(uvB), uv_.push_back(uvC);
}

// The corners must run around the edge in order, because both triangles share the diagonal from a
// to c.
void MeshBuilder::AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                          const Color& color) {
    AddTriangle(a, b, c, color, {0, 0}, {0, 1}, {1, 1});
    AddTriangle(a, c, d, color, {0, 0}, {1, 1}, {1, 0});
}

void MeshBuilder::AddBox(const Vector3& center, const Vector3& size, const Color& color) {
    const Vector3 h = size * 0.5f;
    // For each face: its outward axis and two in-plane axes.
    const Vector3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : axes) {
        // u must not be parallel to n, or the cross product below would be zero; faces along Y
        // therefore use X.
        const Vector3 u = std::fabs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        const Vector3 v = Cross(n, u);
        // Products are per component: for size (2, 4, 6) and n = +X, the face centre moves by (1,
        // 0, 0), du is (0, 2, 0) and dv is (0, 0, 3).
        const Vector3 c = center + n * h;
        const Vector3 du = u * h, dv = v * h;
        Vector3 p0 = c - du - dv, p1 = c + du - dv, p2 = c + du + dv, p3 = c - du + dv;
        // Swapping p1 and p3 reverses the loop around p0 and leaves the diagonal to p2 in place.
        if (Dot(Cross(p1 - p0, p2 - p0), n) < 0.0f) std::swap(p1, p3);
        AddQuad(p0, p1, p2, p3, color);
    }
}

std::shared_ptr<Mesh> MeshBuilder::Build(const std::string& name) const {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    std::vector<uint32_t> indices(vertices_.size());
    // No corner is shared, so the indices simply count up; a box gives 6 faces * 2 triangles * 3 =
    // 36 vertices.
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<uint32_t>(i);
    // Vertices go in before the triangles, or SetTriangles would reject every index. The builder's
    // arrays are copied, so it can take more triangles and build again.
    mesh->SetVertices(vertices_);
    mesh->SetNormals(normals_);
    mesh->SetUVs(uv_);
    mesh->SetColors(colors_);
    mesh->SetTriangles(std::move(indices));
    return mesh;
}

REFLECT_DEFINE(Mesh)

}  // namespace engine
