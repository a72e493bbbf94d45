// Geometric primitives: boxes, rays, planes and rectangles.
#include "engine/math/bounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "math_expect.h"

namespace {

using engine::Bounds;
using engine::Plane;
using engine::Ray;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using math_test::Near;

// Pins the conventions of the engine's boxes, rays, planes and rectangles with cases small enough
// to work out by hand. Boxes are built from a centre and a full size but store half sizes, and
// their faces count as inside. Rectangles include their minimum edges and leave out their maximum
// ones. Rays normalise their direction, so the distances given by the box and plane ray tests are
// true lengths. Vectors are compared through Near, with a small tolerance.
TEST(Bounds, ConstructedFromCentreAndSize) {
    const Bounds b({1, 2, 3}, {2, 4, 6});
    // The size {2, 4, 6} is halved to extents {1, 2, 3}; the centre minus and plus these gives the
    // corners {0, 0, 0} and {2, 4, 6}.
    EXPECT_TRUE(Near(b.extents, {1, 2, 3}));
    EXPECT_TRUE(Near(b.min(), {0, 0, 0}));
    EXPECT_TRUE(Near(b.max(), {2, 4, 6}));
    EXPECT_TRUE(Near(b.size(), {2, 4, 6}));
    // On x the centre is (-1 + 3) / 2 = 1 and the extent (3 - -1) / 2 = 2.
    const Bounds m = Bounds::FromMinMax({-1, 0, 2}, {3, 2, 4});
    EXPECT_TRUE(Near(m.center, {1, 1, 3}));
    EXPECT_TRUE(Near(m.extents, {2, 1, 1}));
}

TEST(Bounds, ContainsAndClosestPoint) {
    const Bounds b({0, 0, 0}, {2, 2, 2});
    struct Case {
        Vector3 p;
        bool inside;
        Vector3 closest;
        float sqrDistance;
    };
    // The closest point clamps each axis separately to -1..1, and the squared distance is measured
    // to it. {2, 2, 0} clamps to {1, 1, 0}, giving 1 + 1 = 2; {-1, 0, -4} is off by 3 on z alone,
    // giving 9.
    const std::vector<Case> cases = {
        {{0, 0, 0}, true, {0, 0, 0}, 0},         {{1, 1, 1}, true, {1, 1, 1}, 0},  // corner counts
        {{0.5f, -1, 0}, true, {0.5f, -1, 0}, 0}, {{3, 0, 0}, false, {1, 0, 0}, 4},
        {{2, 2, 0}, false, {1, 1, 0}, 2},        {{-1, 0, -4}, false, {-1, 0, -1}, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.p));
        EXPECT_EQ(b.Contains(c.p), c.inside);
        EXPECT_TRUE(Near(b.ClosestPoint(c.p), c.closest));
        EXPECT_FLOAT_EQ(b.SqrDistance(c.p), c.sqrDistance);
    }
}

TEST(Bounds, IntersectsCountsTouchingFaces) {
    const Bounds a({0, 0, 0}, {2, 2, 2});
    // This box starts at x = 1.5 - 0.5 = 1, so it too meets the larger one just at the face.
    EXPECT_TRUE(a.Intersects(Bounds({1.5f, 0, 0}, {1, 1, 1})));
    EXPECT_TRUE(a.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // faces touch at x = 1
    EXPECT_FALSE(a.Intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(a.Intersects(Bounds({0, 0, 5}, {2, 2, 2})));
    EXPECT_TRUE(a.Intersects(Bounds({0, 0, 0}, {0.1f, 0.1f, 0.1f})));  // fully inside
}

TEST(Bounds, EncapsulateAndExpandGrowTheBox) {
    Bounds b({0, 0, 0}, {2, 2, 2});
    b.Encapsulate(Vector3{3, 0, 0});
    EXPECT_TRUE(Near(b.min(), {-1, -1, -1}));
    EXPECT_TRUE(Near(b.max(), {3, 1, 1}));
    b.Encapsulate(Vector3{0, 0, 0});  // inside: unchanged
    EXPECT_TRUE(Near(b.max(), {3, 1, 1}));
    // The added box spans 4.5 to 5.5 on y and lies within the current range on x and z, so only
    // the top moves, from 1 to 5.5.
    b.Encapsulate(Bounds({0, 5, 0}, {1, 1, 1}));
    EXPECT_TRUE(Near(b.max(), {3, 5.5f, 1}));
    EXPECT_TRUE(Near(b.min(), {-1, -1, -1}));
    // The amount is added to the full size, so each face moves out by half of it: the minimum goes
    // from -1 to -2 and the top from 5.5 to 6.5.
    b.Expand(2.0f);
    EXPECT_TRUE(Near(b.min(), {-2, -2, -2}));
    EXPECT_TRUE(Near(b.max(), {4, 6.5f, 2}));
}

TEST(Bounds, IntersectRayGivesEntryDistance) {
    const Bounds b({0, 0, 10}, {2, 2, 2});
    float d = -1;
    EXPECT_TRUE(b.IntersectRay(Ray({0, 0, 0}, {0, 0, 1}), d));
    EXPECT_FLOAT_EQ(d, 9.0f);
    EXPECT_TRUE(b.IntersectRay(Ray({0, 0, 20}, {0, 0, -1}), d));  // from the far side
    EXPECT_FLOAT_EQ(d, 9.0f);
    EXPECT_FALSE(b.IntersectRay(Ray({0, 0, 0}, {0, 0, -1}), d));  // box behind
    EXPECT_FALSE(b.IntersectRay(Ray({0, 3, 0}, {0, 0, 1}), d));   // parallel, beside
    // A ray that starts inside hits at distance 0, not at the face where it leaves.
    EXPECT_TRUE(b.IntersectRay(Ray({0, 0, 10}, {1, 0, 0}), d));   // from inside
    EXPECT_FLOAT_EQ(d, 0.0f);
    // The ray covers 4 units on both x and z to reach (-1, 0, 9), a length of 4 * sqrt(2), about
    // 5.657.
    EXPECT_TRUE(b.IntersectRay(Ray({-5, 0, 5}, {1, 0, 1}), d));
    EXPECT_NEAR(d, std::sqrt(2.0f) * 4.0f, 1e-4f);  // diagonally through the edge at (-1, y, 9)
}

TEST(Ray, NormalisesDirectionAndWalksAlongIt) {
    const Ray r({1, 0, 0}, {0, 0, 5});
    EXPECT_TRUE(Near(r.direction, {0, 0, 1}));
    // The argument is a distance: 2.5 gives z = 2.5, where the unnormalised direction would have
    // given 12.5.
    EXPECT_TRUE(Near(r.GetPoint(2.5f), {1, 0, 2.5f}));
}

TEST(Plane, DistanceSideAndClosestPoint) {
    const Plane ground({0, 2, 0}, Vector3{0, 1, 0});  // y = 1, normal up
    EXPECT_TRUE(Near(ground.normal, {0, 1, 0}));
    // The distance is minus the dot product of the normal and a point on the plane, here -1. A
    // point's signed distance is its dot product with the normal plus this, so y = 4 gives 4 - 1 =
    // 3.
    EXPECT_FLOAT_EQ(ground.distance, -1.0f);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({5, 4, 5}), 3.0f);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({5, -1, 5}), -2.0f);
    EXPECT_TRUE(ground.GetSide({0, 2, 0}));
    EXPECT_FALSE(ground.GetSide({0, 0, 0}));
    EXPECT_TRUE(ground.SameSide({0, 2, 0}, {9, 3, -9}));
    EXPECT_TRUE(Near(ground.ClosestPointOnPlane({3, 7, -2}), {3, 1, -2}));
    // Flipping negates the normal and the distance together, so the plane stays in place and
    // signed distances change sign.
    EXPECT_FLOAT_EQ(ground.flipped().GetDistanceToPoint({5, 4, 5}), -3.0f);

    const Plane fromPoints({0, 0, 0}, {1, 0, 0}, {0, 1, 0});  // x then y: normal +z by the right-hand rule
    EXPECT_TRUE(Near(fromPoints.normal, {0, 0, 1}));
    EXPECT_FLOAT_EQ(fromPoints.distance, 0.0f);
}

TEST(Plane, RaycastHitsInFrontMissesParallelAndBehind) {
    const Plane ground({0, 1, 0}, Vector3{0, 0, 0});
    float enter = -1;
    EXPECT_TRUE(ground.Raycast(Ray({0, 10, 0}, {0, -1, 0}), enter));
    EXPECT_FLOAT_EQ(enter, 10.0f);
    // {0, -3, 4} normalises to {0, -0.6, 0.8}, so falling 3 units at 0.6 per unit of length takes
    // 5.
    EXPECT_TRUE(ground.Raycast(Ray({0, 3, 0}, {0, -3, 4}), enter));
    EXPECT_NEAR(enter, 5.0f, 1e-5f);
    EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, {1, 0, 0}), enter));
    // A parallel ray sets the output to 0, which is also a valid hit distance, so callers must go
    // by the return value.
    EXPECT_EQ(enter, 0.0f);
    EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, {0, 1, 0}), enter));
    EXPECT_FLOAT_EQ(enter, -10.0f);  // the plane lies behind
}

TEST(Rect, EdgesContainsAndOverlaps) {
    const Rect r{10, 20, 100, 50};
    EXPECT_EQ(r.xMin(), 10);
    EXPECT_EQ(r.xMax(), 110);
    EXPECT_EQ(r.yMax(), 70);
    EXPECT_TRUE(Near(r.center(), {60, 45}));
    EXPECT_TRUE(r.Contains({10, 20}));    // min edges are inside
    EXPECT_FALSE(r.Contains({110, 40}));  // max edges are outside, so tiles never share a point
    EXPECT_FALSE(r.Contains({9.9f, 40}));
    EXPECT_TRUE(r.Contains({109.9f, 69.9f}));

    // Adding the negative size to the stored corner gives 10 and 20, so the area is x 10 to 110
    // and y 20 to 70, as for r.
    const Rect flipped{110, 70, -100, -50};  // negative size spans the same area
    EXPECT_EQ(flipped.xMin(), 10);
    EXPECT_TRUE(flipped.Contains({50, 50}));

    // This one spans 100 to 120 by 60 to 80 and shares a 10 by 10 corner with r.
    EXPECT_TRUE(r.Overlaps(Rect{100, 60, 20, 20}));
    EXPECT_FALSE(r.Overlaps(Rect{110, 20, 10, 10}));  // sharing an edge is not overlapping
    // The arguments are two corners, so the size is 4 - 1 = 3 by 6 - 2 = 4.
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), (Rect{1, 2, 3, 4}));
}

}  // namespace
