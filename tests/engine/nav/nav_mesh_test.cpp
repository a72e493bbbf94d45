// Navigation mesh build and queries: nearest points, paths around obstacles, area masks, area names, added
// data by handle, the build at scene load, and bad input.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/nav/nav_mesh_builder.h"
#include "nav_fixture.h"

namespace nav_test {
namespace {

// Small scenes of boxes and triangle meshes are baked into the navigation mesh, and the answers of
// the static NavMesh queries are checked against their known geometry. Sources have to be placed
// before Build or the scene load, because the mesh holds what existed at that moment. WallTest and
// StreetTest bake a fixed layout in SetUp, so their tests start with a finished mesh, while the
// plain NavMeshTest cases place their own sources. Queries take areas as a mask in which area n is
// bit 1 << n, and reported errors are read back through the fixture's log.
class NavMeshTest : public NavTest {};

TEST_F(NavMeshTest, GroundBuildsAndNearbyPointsSnapToItsTop) {
    Slab("Ground", {-20, -20, 20, 20}, 0.0f, kWalkable);
    EXPECT_GT(NavMesh::Build(), 0);
    EXPECT_GT(NavMesh::tileCount(), 0);

    NavMeshHit hit;
    // The point hangs 1.5 m above the slab, inside the 2 m search distance, so the hit should lie
    // straight below it and report a distance of about 1.5.
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(3, 1.5f, -4), hit, 2.0f, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.x, 3.0f, 0.05f);
    // Height gets a tolerance of 0.25 m against 0.05 m sideways, so the mesh surface may sit
    // slightly off the slab's real top.
    EXPECT_NEAR(hit.position.y, 0.0f, 0.25f);
    EXPECT_NEAR(hit.position.z, -4.0f, 0.05f);
    EXPECT_NEAR(hit.distance, 1.5f, 0.25f);
    // The hit reports its area as a mask bit, not as the area index.
    EXPECT_EQ(hit.mask, 1 << kWalkable);
    EXPECT_TRUE(hit.hit);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(NavMeshTest, SampleMissesGiveInfinityInEveryCoordinate) {
    Slab("Ground", {-20, -20, 20, 20}, 0.0f, kWalkable);
    NavMesh::Build();
    struct Case {
        const char* what;
        Vector3 point;
        float maxDistance;
        int mask;
    };
    // Each row fails for one reason only. The second point is 5 m above the ground with a reach of
    // 4 m, and the third lies right on the ground but asks for an area that no source here has.
    const Case cases[] = {
        {"far from the mesh", Vector3(500, 0, 500), 10.0f, NavMesh::AllAreas},
        {"above it, beyond the distance", Vector3(0, 5, 0), 4.0f, NavMesh::AllAreas},
        {"no polygon of the area", Vector3(0, 0, 0), 10.0f, 1 << kRoad},
        {"negative distance", Vector3(0, 0, 0), -1.0f, NavMesh::AllAreas},
    };
    for (const Case& c : cases) {
        NavMeshHit hit;
        // The position is filled with finite values first, so the infinities checked below must
        // have been written by the failed call.
        hit.position = Vector3(1, 2, 3);
        EXPECT_FALSE(NavMesh::SamplePosition(c.point, hit, c.maxDistance, c.mask)) << c.what;
        EXPECT_TRUE(std::isinf(hit.position.x) && hit.position.x > 0) << c.what;
        EXPECT_TRUE(std::isinf(hit.position.y) && hit.position.y > 0) << c.what;
        EXPECT_TRUE(std::isinf(hit.position.z) && hit.position.z > 0) << c.what;
        EXPECT_FALSE(hit.hit) << c.what;
    }
}

// Nothing is placed or built here. Both queries have to cope with an empty mesh by returning
// false, and the path must come back invalid and without corners.
TEST_F(NavMeshTest, QueriesWithoutAnyMeshMiss) {
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(0), hit, 100.0f, NavMesh::AllAreas));
    EXPECT_TRUE(std::isinf(hit.position.x));
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath(Vector3(0), Vector3(5, 0, 0), NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());
}

// A 40 m square with a wall across the middle that leaves gaps at both ends.
class WallTest : public NavMeshTest {
protected:
    void SetUp() override {
        Slab("Ground", {-20, -20, 20, 20}, 0.0f, kWalkable);
        // The ground runs to z -20 and 20 but the wall only to -12 and 12, which leaves an 8 m gap
        // at each end.
        Wall("Wall", wall);
        NavMesh::Build();
    }
    // The order is minX, minZ, maxX, maxZ. The initialiser runs when the fixture is constructed,
    // so the rectangle is ready when SetUp reads it, and the tests compare against the same values
    // that were built.
    Rect wall{-1, -12, 1, 12};
};

TEST_F(WallTest, PathAroundAnObstacleIsLongerThanTheLineAndNeverCrossesIt) {
    const Vector3 from(-8, 0, 2), to(8, 0, -3);
    NavMeshPath path;
    // ASSERT is needed because the checks below read the front and back corners, which exist only
    // if a path was found.
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3u);  // at least one corner to get round the wall
    EXPECT_NEAR(Distance(path.corners.front(), from), 0.0f, 0.3f);
    EXPECT_NEAR(Distance(path.corners.back(), to), 0.0f, 0.3f);
    // The straight line is about 16.8 m. The shorter way, round the end at z -12, is about 15.7 +
    // 2 + 11.4 = 29 m even without any clearance, so a margin of 5 m tells a real detour from a
    // path through the wall.
    EXPECT_GT(path.Length(), Distance(from, to) + 5.0f);
    // Corners are only the turning points, so each stretch between two neighbours is tested as
    // well. Two corners on free ground could still have the wall between them.
    for (size_t i = 1; i < path.corners.size(); ++i)
        EXPECT_FALSE(SegmentCrosses(path.corners[i - 1], path.corners[i], wall))
            << "segment " << i << " crosses the wall";
    // The corners keep the agent radius from the wall.
    for (const Vector3& c : path.corners) EXPECT_FALSE(wall.Contains(c, 0.3f));
}

TEST_F(WallTest, ObstacleTopAndFootprintAreNotOnTheMesh) {
    NavMeshHit hit;
    // On top of the wall: the nearest mesh point is beside it, on the ground.
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(0, 3, 0), hit, 10.0f, NavMesh::AllAreas));
    // The sample starts above the middle of the wall, so a mesh polygon on its top or inside its
    // footprint would be nearer than the ground beside it and would be returned here.
    EXPECT_FALSE(wall.Contains(hit.position))
        << hit.position.x << " " << hit.position.y << " " << hit.position.z;
    EXPECT_NEAR(hit.position.y, 0.0f, 0.3f);
}

TEST_F(WallTest, PointsFarFromTheMeshGiveAnInvalidPath) {
    NavMeshPath path;
    // The path starts with old corners, to prove that a failed call clears them and does not leave
    // a stale route for the caller to follow.
    path.corners = {Vector3(1), Vector3(2)};
    // The start is on the mesh, but the goal at x 300 is 280 m beyond its edge. That gives an
    // invalid path, unlike a goal that is on the mesh but cut off, which gives a partial one.
    EXPECT_FALSE(NavMesh::CalculatePath(Vector3(-8, 0, 0), Vector3(300, 0, 0), NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());
}

TEST_F(WallTest, RaycastStopsAtTheWallAndPassesAlongIt) {
    NavMeshHit hit;
    // Raycast returns true when something blocks the way, so true means that the goal cannot be
    // reached in a straight line.
    EXPECT_TRUE(NavMesh::Raycast(Vector3(-8, 0, 0), Vector3(8, 0, 0), hit, NavMesh::AllAreas));
    EXPECT_TRUE(hit.hit);
    // The wall's face is at x -1, so the hit must lie between -2 and -1. It stops short of the
    // face because the mesh keeps its distance from obstacles.
    EXPECT_LT(hit.position.x, wall.minX);
    EXPECT_GT(hit.position.x, wall.minX - 1.0f);
    EXPECT_LT(hit.normal.x, -0.9f);  // facing back at the ray
    // This ray runs parallel to the wall at x -8 and meets no edge. The result is false, and the
    // hit position is then the end of the ray, z 10.
    EXPECT_FALSE(NavMesh::Raycast(Vector3(-8, 0, 0), Vector3(-8, 0, 10), hit, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.z, 10.0f, 0.05f);
}

// A road strip (x -4..4) between two sidewalks, with a pedestrian crossing over the road at z 10..13.
class StreetTest : public NavMeshTest {
protected:
    // The five slabs meet edge to edge. The sidewalks are 0.15 m higher than the road, so a path
    // from one to the other has to step over the kerb, and the crossing cuts the road into two
    // pieces that touch only through it.
    void SetUp() override {
        Slab("WestWalk", {-14, -20, -4, 20}, 0.15f, kPedestrian);
        Slab("EastWalk", {4, -20, 14, 20}, 0.15f, kPedestrian);
        Slab("RoadSouth", {-4, -20, 4, 10}, 0.0f, kRoad);
        Slab("Crossing", {-4, 10, 4, 13}, 0.0f, kPedestrian);
        Slab("RoadNorth", {-4, 13, 4, 20}, 0.0f, kRoad);
        NavMesh::Build();
    }
    // The largest sideways distance, every 0.25 m along the path, to the nearest polygon of `mask`: about 0
    // when the path stays on those polygons.
    float FarthestFrom(const NavMeshPath& path, int mask) {
        // The worst distance starts at 0, so a path with fewer than two corners also returns 0.
        // Callers must check first that a path was found.
        float worst = 0.0f;
        for (size_t i = 1; i < path.corners.size(); ++i) {
            const Vector3 a = path.corners[i - 1], b = path.corners[i];
            // At least one step is taken, since two equal corners would otherwise give zero steps
            // and a division by zero below. A stretch of 1 m gives 4 steps and so 5 samples, both
            // ends included.
            const int steps = std::max(1, static_cast<int>(Distance(a, b) / 0.25f));
            for (int s = 0; s <= steps; ++s) {
                const Vector3 p = Lerp(a, b, s / float(steps));
                NavMeshHit hit;
                // With no such polygon within 20 m the result is infinity, which fails any check
                // for an upper limit.
                if (!NavMesh::SamplePosition(p, hit, 20.0f, mask)) return Mathf::Infinity;
                // Only x and z are compared, so the kerb height between a sample and the mesh does
                // not count as leaving the area.
                worst = std::max(worst, Distance(Vector2(p.x, p.z), Vector2(hit.position.x, hit.position.z)));
            }
        }
        return worst;
    }
};

TEST_F(StreetTest, PedestrianOnlyPathUsesTheCrossingAndNoRoadPolygon) {
    const Vector3 from(-9, 0.15f, -5), to(9, 0.15f, -5);
    NavMeshPath walk;
    // With only the pedestrian bit set, the road polygons cannot be used at all, whatever the
    // detour costs.
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, 1 << kPedestrian, walk));
    EXPECT_EQ(walk.status, NavMeshPathStatus::PathComplete);
    EXPECT_LT(FarthestFrom(walk, 1 << kPedestrian), 0.05f) << "the walking path leaves the pedestrian area";
    bool usesCrossing = false;
    // Both ends are at z -5 and the crossing begins at z 10, so a corner beyond z 9 appears only
    // if the path goes up to the crossing.
    for (const Vector3& c : walk.corners) usesCrossing |= c.z > 9.0f;
    EXPECT_TRUE(usesCrossing);

    NavMeshPath any;
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, any));
    EXPECT_EQ(any.status, NavMeshPathStatus::PathComplete);
    // The middle of the road is 4 m from either sidewalk, and the crossing is much farther from z
    // -5. A straight path therefore scores close to 4, and 3 leaves some slack.
    EXPECT_GT(FarthestFrom(any, 1 << kPedestrian), 3.0f)
        << "with every area allowed the path crosses the road";
    // The direct way is 18 m. The way over the crossing is about 15.8 + 8 + 15.8 = 39.6 m, so the
    // difference of some 21 m clears the 10 m margin easily.
    EXPECT_LT(any.Length(), walk.Length() - 10.0f);
}

TEST_F(StreetTest, AreaCostSteersPathsOffExpensiveAreas) {
    const Vector3 from(-9, 0.15f, -5), to(9, 0.15f, -5);
    // The cost weighs the distance walked in an area. At 20 the 8 m of road count like 160 m, far
    // more than the detour of about 40 m, so the crossing wins although the road stays allowed.
    NavMesh::SetAreaCost(kRoad, 20.0f);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
    bool usesCrossing = false;
    for (const Vector3& c : path.corners) usesCrossing |= c.z > 9.0f;
    EXPECT_TRUE(usesCrossing) << "a road 20 times dearer than the crossing detour should be avoided";
    EXPECT_FLOAT_EQ(NavMesh::GetAreaCost(kRoad), 20.0f);
}

TEST_F(StreetTest, UnreachableGoalGivesAPartialPathEndingNearest) {
    // The road alone: from the south road to the north road, the crossing is not allowed.
    NavMeshPath path;
    // The goal lies on the northern road piece, which the mask allows, but the crossing between
    // the pieces is pedestrian. The call still returns true, so callers have to read the status to
    // learn that the goal was not reached.
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(0, 0, 0), Vector3(0, 0, 17), 1 << kRoad, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    ASSERT_FALSE(path.corners.empty());
    // The southern road ends at z 10, so the path should end near there, at the reachable point
    // closest to the goal.
    EXPECT_LT(path.corners.back().z, 10.5f);
    EXPECT_GT(path.corners.back().z, 8.5f);
}

TEST_F(StreetTest, SampleWithAnAreaMaskFindsOnlyThatArea) {
    NavMeshHit hit;
    // The point stands on the west sidewalk, 5 m from the road's edge at x -4. The mask must skip
    // the polygon right under it and return the nearest one of the road.
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(-9, 0.15f, 0), hit, 10.0f, 1 << kRoad));
    EXPECT_EQ(hit.mask, 1 << kRoad);
    EXPECT_GT(hit.position.x, -4.5f);
    // The same point with every area allowed gives the sidewalk beneath it, at a distance of
    // almost 0.
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(-9, 0.15f, 0), hit, 10.0f, NavMesh::AllAreas));
    EXPECT_EQ(hit.mask, 1 << kPedestrian);
    EXPECT_NEAR(hit.distance, 0.0f, 0.2f);
}

TEST_F(NavMeshTest, RaisedSlabsKeepTheirAreaOverTheGroundAndObstaclesOnThemStaySolid) {
    // A road-covered ground with a kerb-high sidewalk slab on it and a kiosk on the sidewalk.
    Slab("Ground", {-20, -20, 20, 20}, 0.0f, kRoad, 1.0f);
    Slab("Sidewalk", {-20, 5, 20, 12}, 0.15f, kPedestrian, 0.15f);
    const Rect kiosk{-2, 7, 2, 10};
    Wall("Kiosk", kiosk, 2.5f);
    NavMesh::Build();
    struct Case {
        Vector3 at;
        int mask;
    };
    // Each point is at least 1 m from the nearest area border while the search reaches only 0.3 m,
    // so the mask comes from the surface at that spot and not from a neighbour.
    for (const Case& c : {Case{Vector3(10, 0.15f, 8), 1 << kPedestrian}, Case{Vector3(10, 0, 0), 1 << kRoad},
                          Case{Vector3(-15, 0.15f, 11), 1 << kPedestrian}}) {
        NavMeshHit hit;
        ASSERT_TRUE(NavMesh::SamplePosition(c.at, hit, 0.3f, NavMesh::AllAreas)) << c.at.x << ", " << c.at.z;
        EXPECT_EQ(hit.mask, c.mask) << c.at.x << ", " << c.at.z;
    }
    NavMeshHit hit;
    // The kiosk stands inside the sidewalk with 2 m of it free on either side in z. A hit within
    // its rectangle would mean that its roof or the slab under it had become walkable.
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(0, 2.5f, 8.5f), hit, 10.0f, NavMesh::AllAreas));
    EXPECT_FALSE(kiosk.Contains(hit.position)) << hit.position.x << ", " << hit.position.z;
}

TEST_F(NavMeshTest, AreaNamesAndUnknownNames) {
    const std::pair<const char*, int> names[] = {
        {"Walkable", 0}, {"Not Walkable", 1}, {"Jump", 2}, {"Pedestrian", 3}, {"Road", 4}};
    for (auto [name, index] : names) {
        // Names and indexes are checked in both directions. The indexes matter because they are
        // the bit positions in the masks.
        EXPECT_EQ(NavMesh::GetAreaFromName(name), index) << name;
        EXPECT_EQ(NavMesh::GetAreaName(index), name);
    }
    // An unknown name gives -1 and a logged error. The result must be checked before it is shifted
    // into a mask, as a shift by -1 is undefined.
    EXPECT_EQ(NavMesh::GetAreaFromName("Sidewalk"), -1);
    EXPECT_TRUE(log.HasError("Sidewalk"));
    // An index without a name gives an empty string.
    EXPECT_EQ(NavMesh::GetAreaName(12), "");
    EXPECT_FLOAT_EQ(NavMesh::GetAreaCost(2), 2.0f);  // "Jump"
}

TEST_F(NavMeshTest, AddedDataJoinsAndLeavesByHandle) {
    Slab("Ground", {-20, -20, 20, 20}, 0.0f, kWalkable);
    NavMesh::Build();
    // The count is taken before anything is added, so that the sum below can show exactly what the
    // two instances contributed.
    const int scenePolys = NavMesh::polygonCount();

    // An island far away, baked separately.
    NavMeshBuildSource island;
    island.vertices = {{490, 0, 490}, {510, 0, 490}, {510, 0, 510}, {490, 0, 510}};
    island.indices = {0, 2, 1, 0, 3, 2};
    island.area = kPedestrian;
    // Baking returns the data without putting it into the live mesh, which is why the first sample
    // on the island still misses.
    NavMeshData data = NavMeshBuilder::BuildNavMeshData(NavMesh::settings(), {island});
    ASSERT_FALSE(data.empty());

    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(500, 0, 500), hit, 1.0f, NavMesh::AllAreas));
    NavMeshDataInstance a = NavMesh::AddNavMeshData(data);
    NavMeshDataInstance b = NavMesh::AddNavMeshData(data);  // the same data twice overlaps harmlessly
    EXPECT_TRUE(a.valid());
    EXPECT_TRUE(b.valid());
    // Both instances are counted in full, since the same data added twice is not merged.
    EXPECT_EQ(NavMesh::polygonCount(), scenePolys + 2 * data.polygonCount());
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(500, 0.5f, 500), hit, 1.0f, NavMesh::AllAreas));
    EXPECT_EQ(hit.mask, 1 << kPedestrian);

    // Rebuilding the scene keeps added data.
    NavMesh::Build();
    EXPECT_TRUE(a.valid());
    // A copy of the handle is kept because the removal resets the one passed in to id 0. The copy
    // still holds the old id and has to become invalid through the mesh's own bookkeeping.
    NavMeshDataInstance stale = a;
    NavMesh::RemoveNavMeshData(a);
    EXPECT_EQ(a.id, 0);
    EXPECT_FALSE(stale.valid());
    NavMesh::RemoveNavMeshData(stale);  // removing twice does nothing
    // The second instance still covers the island, so the sample succeeds until that one is
    // removed as well.
    EXPECT_TRUE(NavMesh::SamplePosition(Vector3(500, 0.5f, 500), hit, 1.0f, NavMesh::AllAreas));
    NavMesh::RemoveNavMeshData(b);
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(500, 0.5f, 500), hit, 1.0f, NavMesh::AllAreas));
    EXPECT_TRUE(NavMesh::SamplePosition(Vector3(0, 0, 0), hit, 1.0f, NavMesh::AllAreas));
    // Also covers the second removal with the stale handle, which must not log anything.
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(NavMeshTest, DataOfAnotherTileSizeIsRefused) {
    Slab("Ground", {-20, -20, 20, 20}, 0.0f, kWalkable);
    NavMesh::Build();
    NavMeshBuildSettings other = NavMesh::settings();
    // Only the tile size differs from the live settings. The bake itself may use it, but the data
    // cannot join a mesh with another tile grid, so adding it gives an invalid handle and an
    // error.
    other.tileSize = 32;
    NavMeshBuildSource quad;
    quad.vertices = {{100, 0, 100}, {110, 0, 100}, {110, 0, 110}, {100, 0, 110}};
    quad.indices = {0, 1, 2, 0, 2, 3};
    NavMeshDataInstance inst = NavMesh::AddNavMeshData(NavMeshBuilder::BuildNavMeshData(other, {quad}));
    EXPECT_FALSE(inst.valid());
    EXPECT_TRUE(log.HasError("do not fit"));
}

// The slabs are about 100 m apart and each sample reaches only 1 m, so a hit can come only from
// the slab being asked about.
TEST_F(NavMeshTest, InactiveAndIgnoredSourcesAndModifiers) {
    Slab("Ground", {-20, -20, 20, 20}, 0.0f, kWalkable);
    Slab("Hidden", {100, 100, 110, 110}, 0.0f, kWalkable)->SetActive(false);
    GameObject* ignored = Slab("Ignored", {200, 200, 210, 210}, 0.0f, kWalkable);
    ignored->AddComponent<NavMeshModifier>()->ignoreFromBuild = true;
    // A parent modifier turns every source below it into road.
    GameObject* district = GameObject::Create("District");
    district->AddComponent<NavMeshModifier>()->area = kRoad;
    // The slab is created as walkable and then moved under the district. The mask read at the end
    // must be road, which shows that the parent's modifier overrides the source's own area.
    Slab("Street", {300, 300, 310, 310}, 0.0f, kWalkable)->transform()->SetParent(district->transform());
    NavMesh::Build();

    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(105, 0, 105), hit, 1.0f, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(205, 0, 205), hit, 1.0f, NavMesh::AllAreas));
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(305, 0, 305), hit, 1.0f, NavMesh::AllAreas));
    EXPECT_EQ(hit.mask, 1 << kRoad);
}

TEST_F(NavMeshTest, TurnedAndScaledBoxesAndMeshSourcesOfEitherWinding) {
    // A ramp: a mesh source wound downwards still counts as ground.
    GameObject* ramp = GameObject::Create("Ramp");
    ramp->AddComponent<NavMeshSourceTag>()->SetTriangles({{0, 0, 0}, {10, 2, 0}, {10, 2, 10}, {0, 0, 10}},
                                                         {0, 1, 2, 0, 2, 3});
    // A box turned 90 degrees and scaled: 4 x 1 x 20 becomes a strip along x.
    GameObject* strip = GameObject::Create("Strip");
    strip->transform()->SetPosition(Vector3(40, -0.5f, 0));
    strip->transform()->SetRotation(Euler(0, 90, 0));
    strip->transform()->SetLocalScale(Vector3(2, 1, 1));
    // The scale doubles the width from 2 to 4 m, and the turn lays the 20 m length along x. The
    // strip covers x 30 to 50 and z -2 to 2, with its top at -0.5 + 0.5 = 0.
    strip->AddComponent<NavMeshSourceTag>()->SetBox(Vector3(2, 1, 20));
    NavMesh::Build();

    NavMeshHit hit;
    // The ramp climbs 2 m over 10 m, so at x 5 its surface is at height 1.
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(5, 1, 5), hit, 1.0f, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.y, 1.0f, 0.25f);
    // Without the turn the strip would cover x 38 to 42 and z -10 to 10. This sample would then
    // miss and the next one would hit, so the pair catches a rotation that is ignored.
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(48, 0, 0), hit, 0.5f, NavMesh::AllAreas));   // 20 m along x
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(40, 0, 6), hit, 0.5f, NavMesh::AllAreas));  // only 4 m wide
}

TEST_F(NavMeshTest, BadSourcesAndSettingsAreReportedNotFatal) {
    GameObject* broken = GameObject::Create("Broken");
    // The list is wrong twice: index 7 points past the three vertices, and five indices do not
    // make whole triangles.
    broken->AddComponent<NavMeshSourceTag>()->SetTriangles({{0, 0, 0}, {10, 0, 0}, {0, 0, 10}},
                                                           {0, 1, 7, 0, 2});
    GameObject* badArea = Slab("BadArea", {-5, -5, 5, 5}, 0.0f, 40);
    (void)badArea;
    // Neither source is usable, so the build returns 0, and both problems are logged in the same
    // run.
    EXPECT_EQ(NavMesh::Build(), 0);
    EXPECT_TRUE(log.HasError("'Broken'"));
    EXPECT_TRUE(log.HasError("area outside"));

    NavMeshBuildSettings bad;
    // The triangle below is sound, so the empty result can only come from the cell size of zero.
    bad.cellSize = 0.0f;
    NavMeshBuildSource quad;
    quad.vertices = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
    quad.indices = {0, 1, 2};
    EXPECT_TRUE(NavMeshBuilder::BuildNavMeshData(bad, {quad}).empty());
    EXPECT_TRUE(log.HasError("bad settings"));
}

TEST_F(NavMeshTest, BuildDoesNotDependOnTheThreadCount) {
    // This makes 49 blocks of 4 x 4 m at 10 m spacing. They reach from -28 to 36 on both axes and
    // so lie within the 80 m ground.
    for (int x = -3; x <= 3; ++x)
        for (int z = -3; z <= 3; ++z)
            Wall("Block", {x * 10.0f + 2, z * 10.0f + 2, x * 10.0f + 6, z * 10.0f + 6});
    Slab("Ground", {-40, -40, 40, 40}, 0.0f, kWalkable);
    // The sources are collected once and given to both builds, so the thread count is the only
    // difference between them.
    const auto sources = NavMeshBuilder::CollectSources();
    NavMeshBuildSettings one = NavMesh::settings(), many = one;
    one.buildThreads = 1;
    many.buildThreads = 8;
    NavMeshData a = NavMeshBuilder::BuildNavMeshData(one, sources);
    NavMeshData b = NavMeshBuilder::BuildNavMeshData(many, sources);
    // With a single tile there would be nothing to share among threads, and the comparison would
    // prove nothing.
    ASSERT_GT(a.tileCount(), 1);
    ASSERT_EQ(a.tileCount(), b.tileCount());
    EXPECT_EQ(a.polygonCount(), b.polygonCount());
    // Equal counts could hide different polygons or a different order, so the content is compared
    // by its hash too.
    EXPECT_EQ(a.ContentHash(), b.ContentHash());
}

TEST_F(NavMeshTest, SceneLoadBuildsTheMeshAndPlacesItsAgents) {
    SceneManager::RegisterScene("Test.NavPlaza", -1, [](Scene&) {
        GameObject* g = GameObject::Create("Plaza");
        // The box is 0.5 m thick and centred at -0.25, which puts its top at height 0, where the
        // walker stands.
        g->transform()->SetPosition(Vector3(0, -0.25f, 0));
        g->AddComponent<NavMeshSourceTag>()->SetBox(Vector3(30, 0.5f, 30));
        GameObject* walker = GameObject::Create("Walker");
        walker->transform()->SetPosition(Vector3(2, 0, 2));
        walker->AddComponent<NavMeshAgent>();
    });
    // The test never calls Build itself. The load has to do it after the callback above has
    // created the plaza, and then put the agent on the result.
    ASSERT_TRUE(engine.LoadSceneNow("Test.NavPlaza"));
    EXPECT_GT(NavMesh::polygonCount(), 0);
    auto* agent = GameObject::Find("Walker")->GetComponent<NavMeshAgent>();
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(agent->SetDestination(Vector3(-5, 0, -5)));
    // The way from (2, 2) to (-5, -5) is about 9.9 m, so the agent needs to average roughly 2 m/s
    // to arrive within these 5 seconds.
    engine.RunFor(5.0f);
    EXPECT_LT(Distance(agent->transform()->position(), Vector3(-5, 0, -5)), 0.3f);
    EXPECT_FALSE(log.Has("not close enough"));  // placed by the build, not warned about during the load
}

}  // namespace
}  // namespace nav_test
