// Waypoints and spawn slots: a road's waypoints in child order tagged "Way", hidden markers, the slot lock of
// 5 s (a second lock during the first releases with the first), marker pairs on mesh vertices, and the
// route line: one per scene, drawn along the navigation mesh, kept when no route is found, emptied by
// HideLine, and a cube under the held pointer.
#include <gtest/gtest.h>

#include <cmath>

#include "city_test_support.h"
#include "engine/core.h"
#include "engine/input/input.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_source_tag.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "game/city/creating_way_point_system.h"
#include "game/city/i_smart_way_point.h"
#include "game/city/map_path_creator.h"
#include "game/city/spawn_way_points.h"
#include "game/city/way_road.h"
#include "game/city/waypoint.h"
#include "support/test_support.h"

namespace city_test {
namespace {

using engine::GameObject;
using engine::Vector3;

class WaypointsTest : public ::testing::Test {
protected:
    testing_support::LogCapture log;
    engine::Engine engine;
};

TEST_F(WaypointsTest, ARoadListsItsChildrenInOrderTagsThemWayAndAnEmptyRoadHasNone) {
    GameObject* road = GameObject::Create("Road");
    auto* way = road->AddComponent<WayRoad>();
    for (const char* n : {"A", "B", "C"}) {
        GameObject* p = engine::CreatePrimitive(engine::PrimitiveType::Cube, n, road);
        p->AddComponent<Waypoint>();
    }
    auto* empty = GameObject::Create("Empty")->AddComponent<WayRoad>();
    engine.Step(kFrame);
    ASSERT_EQ(way->waypoints.size(), 3u);
    EXPECT_EQ(way->waypoints[0]->name(), "A");
    EXPECT_EQ(way->waypoints[2]->name(), "C");
    for (auto& p : way->waypoints) {
        EXPECT_EQ(p->tag(), "Way");
        EXPECT_FALSE(p->GetComponent<engine::MeshRenderer>()->enabled());  // markers are hidden in play
    }
    EXPECT_TRUE(empty->waypoints.empty());
    EXPECT_EQ(road->tag(), "Untagged");
}

TEST_F(WaypointsTest, ASlotIsLockedForFiveSecondsAndASecondLockReleasesWithTheFirst) {
    auto* slot = GameObject::Create("SpawnSlot")->AddComponent<ISmartWayPoint>();
    engine.Step(kFrame);
    slot->SetOccupied();
    EXPECT_TRUE(slot->occupied);
    engine.RunFor(3.0f, kFrame);
    slot->SetOccupied();  // locked again while locked
    engine.RunFor(1.9f, kFrame);
    EXPECT_TRUE(slot->occupied);
    engine.RunFor(0.2f, kFrame);  // 5 s after the first lock
    EXPECT_FALSE(slot->occupied);
    slot->SetOccupied();  // a new lock after the first release ...
    engine.RunFor(2.0f, kFrame);
    EXPECT_TRUE(slot->occupied);
    engine.RunFor(1.0f, kFrame);
    EXPECT_FALSE(slot->occupied);  // ... is cut short by the second lock's release, 8 s in
    engine.RunFor(3.0f, kFrame);
    EXPECT_FALSE(slot->occupied);
}

// A straight mesh of `count` vertices one metre apart along +X.
std::shared_ptr<engine::Mesh> LineMesh(int count) {
    auto mesh = std::make_shared<engine::Mesh>();
    std::vector<Vector3> v;
    for (int k = 0; k < count; ++k) v.push_back(Vector3(static_cast<float>(k), 0, 0));
    mesh->SetVertices(v);
    return mesh;
}

TEST_F(WaypointsTest, MarkerPairsOnMeshVerticesStopBeforeAHalfPair) {
    struct Case {
        int vertices, start, skip;
        std::vector<std::string> names;
    };
    const Case cases[] = {{21, 0, 5, {"0", "5", "10", "15"}},  // 20 + 5 is past the end
                          {26, 0, 5, {"0", "5", "10", "15", "20", "25"}},
                          {21, 3, 4, {"3", "7", "11", "15"}},  // 19 + 4 is past the end
                          {5, 0, 5, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vertices);
        GameObject* holder = GameObject::Create("Lane");
        holder->transform()->SetPosition(Vector3(100, 0, 0));
        holder->AddComponent<engine::MeshRenderer>()->SetMesh(LineMesh(c.vertices));
        auto* spawner = holder->AddComponent<SpawnWayPoints>();
        spawner->meshfilter = holder->GetComponent<engine::MeshRenderer>();
        spawner->startingVertex = c.start;
        spawner->skipOffset = c.skip;
        spawner->positionOffset = Vector3(0, 0.5f, 0);
        spawner->prefab = engine::Prefab("Marker", [](GameObject& root) { root.SetTag("Way"); });
        EXPECT_EQ(spawner->SpawnWayPointsOnMesh(), static_cast<int>(c.names.size()));
        std::vector<GameObject*> made = GameObject::FindGameObjectsWithTag("Way");
        ASSERT_EQ(made.size(), c.names.size());
        for (size_t k = 0; k < made.size(); ++k) {
            EXPECT_EQ(made[k]->name(), c.names[k]);
            const float index = static_cast<float>(std::stoi(c.names[k]));
            EXPECT_NEAR(engine::Distance(made[k]->transform()->position(), Vector3(100 + index, 0.5f, 0)),
                        0.0f, 1e-4f);
            // Both markers of a pair face from the first to the second.
            EXPECT_NEAR(made[k]->transform()->forward().x, 1.0f, 1e-4f);
        }
        for (GameObject* g : made) engine::Destroy(g);
        engine::Destroy(holder);
        engine.Step(kFrame);
    }
}

TEST_F(WaypointsTest, APointerHeldOverAColliderDropsACubeThere) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    cam->transform()->SetPosition(Vector3(0, 10, -10));
    cam->transform()->LookAt(Vector3(0, 0, 0));
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<engine::BoxCollider>()->SetSize(Vector3(50, 1, 50));
    ground->transform()->SetPosition(Vector3(0, -0.5f, 0));
    auto* author = GameObject::Create("Author")->AddComponent<CreatingWayPointSystem>();
    engine.Step(kFrame);
    EXPECT_EQ(author->OnSceneGUI(), nullptr);  // button up
    engine::Input::QueueMousePosition(
        engine::Vector2(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f));
    engine::Input::QueueMouseButton(0, true);
    engine::Input::BeginFrame(kFrame);  // the input frame that takes the queued pointer
    GameObject* cube = author->OnSceneGUI();
    ASSERT_NE(cube, nullptr);
    EXPECT_NEAR(cube->transform()->position().y, 0.0f, 0.01f);
    EXPECT_NEAR(cube->transform()->position().x, 0.0f, 0.05f);
    EXPECT_NEAR(cube->transform()->position().z, 0.0f, 0.1f);
}

// ---- the route line

class RouteLineTest : public WaypointsTest {
protected:
    // Two walkable islands (x -20..20 and x 40..60) and a ground collider under the first.
    void SetUp() override {
        Slab(-20, 20, 0);
        Slab(40, 60, 0);
        GameObject* floor = GameObject::Create("Floor");
        floor->AddComponent<engine::BoxCollider>()->SetSize(Vector3(40, 1, 40));
        floor->transform()->SetPosition(Vector3(0, -0.5f, 0));
        engine::NavMesh::Build();
        player = GameObject::Create("Player");
        player->transform()->SetPosition(Vector3(0, 1, 0));
        GameObject* g = GameObject::Create("Routes");
        routes = g->AddComponent<mapPathCreator>();
        routes->lineRenderer = GameObject::Create("Line", g)->AddComponent<engine::LineRenderer>();
        routes->onRoadLineRenderer = GameObject::Create("RoadLine", g)->AddComponent<engine::LineRenderer>();
        routes->lineOffset = Vector3(0, 2, 0);
        routes->RoadlineOffset = Vector3(0, 0.1f, 0);
        routes->rayCastDistance = 5;
        routes->wanderRadius = 3;
        routes->targetSphere = player;
        reachable = GameObject::Create("Reachable");
        reachable->transform()->SetPosition(Vector3(15, 0, 15));
        unreachable = GameObject::Create("OffTheMesh");  // no mesh within reach of it: no path at all
        unreachable->transform()->SetPosition(Vector3(200, 0, 0));
        engine.Step(kFrame);
    }
    void Slab(float minX, float maxX, float top) {
        GameObject* g = GameObject::Create("Walk");
        g->transform()->SetPosition(Vector3((minX + maxX) * 0.5f, top - 0.25f, 0));
        auto* src = g->AddComponent<engine::NavMeshSourceTag>();
        src->SetBox(Vector3(maxX - minX, 0.5f, 40));
        src->area = 0;
    }
    GameObject* player = nullptr;
    GameObject* reachable = nullptr;
    GameObject* unreachable = nullptr;
    mapPathCreator* routes = nullptr;
};

TEST_F(RouteLineTest, TheLineFollowsThePathCornersWithItsOffsetsAndHideLineEmptiesIt) {
    EXPECT_EQ(routes->lineRenderer->positionCount(), 0);
    routes->SwitchTarget(reachable);
    engine.Step(kFrame);
    const int n = routes->lineRenderer->positionCount();
    ASSERT_GE(n, 2);
    EXPECT_EQ(routes->onRoadLineRenderer->positionCount(), n);
    ASSERT_EQ(static_cast<int>(routes->wayPoint.size()), n);
    // The start lies on the mesh within the wander radius of the ground under the player.
    EXPECT_LE(engine::Distance(routes->StartTransform, Vector3(0, 0, 0)), 3.0f + 0.2f);
    for (int k = 0; k < n; ++k) {
        EXPECT_EQ(routes->lineRenderer->GetPosition(k), routes->wayPoint[k] + Vector3(0, 2, 0));
        EXPECT_EQ(routes->onRoadLineRenderer->GetPosition(k), routes->wayPoint[k] + Vector3(0, 0.1f, 0));
    }
    EXPECT_NEAR(routes->wayPoint.back().x, 15.0f, 0.3f);
    routes->HideLine();
    engine.Step(kFrame);
    EXPECT_EQ(routes->lineRenderer->positionCount(), 0);
    EXPECT_EQ(routes->onRoadLineRenderer->positionCount(), 0);
}

TEST_F(RouteLineTest, ATargetThatCannotBeReachedLeavesTheLastRouteShowing) {
    routes->SwitchTarget(reachable);
    engine.Step(kFrame);
    const std::vector<Vector3> before = routes->lineRenderer->positions();
    ASSERT_GE(before.size(), 2u);
    routes->SwitchTarget(unreachable);
    // The start wanders every frame, so the shown line is the last one drawn to the old target.
    for (int k = 0; k < 10; ++k) {
        engine.Step(kFrame);
        EXPECT_EQ(routes->lineRenderer->positions(), before);
    }
}

TEST_F(RouteLineTest, WithoutGroundUnderThePlayerTheStartStaysWhereItWas) {
    player->transform()->SetPosition(Vector3(0, 100, 0));  // far above the probe's reach
    const Vector3 before = routes->StartTransform;
    routes->SwitchTarget(reachable);
    for (int k = 0; k < 5; ++k) {
        engine.Step(kFrame);
        EXPECT_EQ(routes->StartTransform, before);
    }
    EXPECT_GE(routes->lineRenderer->positionCount(), 2);  // still drawn from the old start
}

TEST_F(RouteLineTest, ASecondRouteDrawerRemovesItself) {
    auto* second = GameObject::Create("MoreRoutes")->AddComponent<mapPathCreator>();
    engine::Ref<GameObject> object = second->gameObject();
    engine.Step(kFrame);
    EXPECT_FALSE(object);
    EXPECT_EQ(mapPathCreator::Instance.get(), routes);
}

}  // namespace
}  // namespace city_test
