// Meshes: primitive sizes and outward winding, generated meshes, bad triangle lists, textures and the UI
// draw list.
#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/render/ui_draw_list.h"
#include "support/test_support.h"

using namespace engine;

namespace {

// Tests mesh, texture and draw-list data directly, with no Engine in the fixture. The mesh tests
// move from ready-made primitives to MeshBuilder output and then to hand-set vertices, reading
// back bounds, normals and indices. A refused triangle list must leave the old one in place and
// log an error. Version numbers are compared around a call to see whether it counted as a change.
class MeshTest : public ::testing::Test {
protected:
    testing_support::LogCapture log;
};

TEST_F(MeshTest, PrimitivesHaveTheirSizesAndEveryFaceWindsOutward) {
    // The size is the full extent along each axis, not the half extent; a flat shape has 0 on the
    // axis it faces along.
    struct Case {
        PrimitiveType type;
        Vector3 size;
    };
    const Case cases[] = {{PrimitiveType::Cube, {1, 1, 1}},     {PrimitiveType::Sphere, {1, 1, 1}},
                          {PrimitiveType::Cylinder, {1, 2, 1}}, {PrimitiveType::Capsule, {1, 2, 1}},
                          {PrimitiveType::Plane, {10, 0, 10}},  {PrimitiveType::Quad, {1, 1, 0}}};
    for (const Case& c : cases) {
        const auto mesh = Mesh::CreatePrimitive(c.type);
        SCOPED_TRACE(mesh->name);
        const Vector3 size = mesh->bounds().size();
        // The tolerance leaves room for round shapes, whose flat facets can fall a little short of
        // the true extent.
        EXPECT_NEAR(size.x, c.size.x, 0.02f);
        EXPECT_NEAR(size.y, c.size.y, 0.02f);
        EXPECT_NEAR(size.z, c.size.z, 0.02f);
        ASSERT_GT(mesh->triangleCount(), 0);
        // The loop below looks up normals by vertex index, so a shorter array would be read past
        // its end.
        ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
        // Front faces wind so that Cross(b - a, c - a) points away from the centre (or along the facing
        // axis of the flat ones).
        const auto& v = mesh->vertices();
        const auto& t = mesh->triangles();
        int inward = 0;
        for (size_t i = 0; i < t.size(); i += 3) {
            const Vector3 a = v[t[i]], b = v[t[i + 1]], d = v[t[i + 2]];
            const Vector3 n = Cross(b - a, d - a);
            // The triangle's centroid serves as the outward direction, which works because the
            // solid shapes are convex and centred on the origin.
            Vector3 out = (a + b + d) / 3.0f;
            // Flat shapes pass through the origin, so their centroids lie in the surface and the
            // dot product would be 0.
            if (c.type == PrimitiveType::Plane) out = kVec3Up;
            if (c.type == PrimitiveType::Quad) out = kVec3Back;
            // Zero counts as a failure too, so a triangle without area is also caught.
            if (Dot(n, out) <= 0.0f) ++inward;
            EXPECT_GT(Dot(mesh->normals()[t[i]], n), 0.0f);
        }
        EXPECT_EQ(inward, 0);
    }
}

TEST_F(MeshTest, SharedPrimitiveIsMadeOnce) {
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Cube), Mesh::Primitive(PrimitiveType::Cube));
    EXPECT_NE(Mesh::Primitive(PrimitiveType::Cube), Mesh::CreatePrimitive(PrimitiveType::Cube));
}

TEST_F(MeshTest, GeneratedMeshKeepsItsChannelsAndBounds) {
    MeshBuilder b;
    b.AddBox({0, 1, 0}, {2, 2, 4}, Color(1, 0, 0, 1));
    b.AddTriangle({0, 5, 0}, {0, 6, 0}, {1, 5, 0}, Color(0, 1, 0, 1));
    const auto mesh = b.Build("Kiosk");
    // 12 triangles for the box, two on each of its six faces, plus the single one.
    EXPECT_EQ(mesh->triangleCount(), 13);
    EXPECT_EQ(mesh->colors().size(), mesh->vertices().size());
    EXPECT_EQ(mesh->colors().back(), Color(0, 1, 0, 1));
    EXPECT_EQ(mesh->bounds().min(), Vector3(-1, 0, -2));
    // The box spans 0 to 2 in Y; the triangle's tip at 6 raises the maximum.
    EXPECT_EQ(mesh->bounds().max(), Vector3(1, 6, 2));
}

TEST_F(MeshTest, BadTrianglesAreRefused) {
    Mesh m;
    m.name = "Broken";
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    m.SetTriangles({0, 1, 2});
    // Taken after the valid list, so that a refused call which still raised the version would
    // show.
    const uint32_t version = m.version();
    // Two indices don't make a whole triangle; the next list has three but points past the three
    // vertices.
    m.SetTriangles({0, 1});
    m.SetTriangles({0, 1, 7});
    EXPECT_EQ(m.triangleCount(), 1);
    EXPECT_EQ(m.version(), version);
    EXPECT_EQ(log.errors().size(), 2u);
    EXPECT_TRUE(log.HasError("Mesh 'Broken': triangle index 7 is out of range"));
    m.RecalculateNormals();
    // (1, 0, 0) x (0, 1, 0) = (0, 0, 1), following the winding 0, 1, 2.
    EXPECT_EQ(m.normals()[0], Vector3(0, 0, 1));
}

TEST_F(MeshTest, TexturePixelsRowsFromTheBottom) {
    Texture2D t(2, 2, Color(0, 0, 0, 1));
    t.SetPixel(1, 0, Color(1, 0, 0, 1));
    // Four bytes a pixel, so pixel (1, 0) starts at byte 4, its red; rows from the top would put
    // it at 12.
    EXPECT_EQ(t.pixels()[4], 255);  // second pixel of the bottom row
    EXPECT_EQ(t.GetPixel(1, 0), Color(1, 0, 0, 1));
    EXPECT_EQ(t.GetPixel(9, -3), Color(1, 0, 0, 1));  // clamped to (1, 0)
    const uint32_t v = t.version();
    t.Apply();
    EXPECT_GT(t.version(), v);
    t.SetPixels({Color(1.0f)});  // wrong count
    EXPECT_TRUE(log.HasError("SetPixels got 1 colours for a 2x2 texture"));
    Texture2D copy(t);
    EXPECT_NE(copy.id(), t.id());
    EXPECT_EQ(copy.pixels(), t.pixels());
}

TEST_F(MeshTest, UIDrawListRectCorners) {
    UIDrawList list;
    list.AddRect(Rect{10, 20, 100, 50}, Color(1, 1, 1, 0.5f), nullptr, Rect{0, 0, 0.5f, 1});
    ASSERT_EQ(list.size(), 1u);
    const UIQuad& q = list.quads()[0];
    EXPECT_EQ(q.corners[0], Vector2(10, 20));
    // The corner opposite the first: (10 + 100, 20 + 50).
    EXPECT_EQ(q.corners[2], Vector2(110, 70));
    EXPECT_EQ(q.uvs[2], Vector2(0.5f, 1));
    list.Clear();
    EXPECT_TRUE(list.empty());
}

}  // namespace
