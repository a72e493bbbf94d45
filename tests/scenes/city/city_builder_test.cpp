// The city as scene objects: tags and layers the rope, climbing, water and police spawning rely on, a ray
// down from every marker lands on ground, spawn slots are found by an overlap sphere and stand off the Road
// area, the navigation mesh joins the sidewalks through the crossings, the traffic graph and its signals run,
// and the city sandbox keeps traffic cars moving.
#include <gtest/gtest.h>

#include <map>

#include "city_layout_checks.h"
#include "engine/core.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics.h"
#include "packages/traffic/road_node.h"
#include "packages/traffic/traffic_car_driver.h"
#include "packages/traffic/traffic_junction.h"
#include "packages/traffic/traffic_signal.h"
#include "scenes/city/city_builder.h"
#include "scenes/city/sandbox_city.h"
#include "support/test_support.h"

using namespace scenes;
using namespace citytest;

namespace {

// A smaller city than the default (24 m blocks) so the navigation mesh bakes quickly.
CityDef SmallCity() {
    CityDef d;
    d.seed = 21;
    d.blockSize = 24.0f;
    d.sidewalkWidth = 3.0f;
    d.waterWidth = 20.0f;
    return d;
}

class CityScene : public ::testing::Test {
protected:
    void SetUp() override {
        layout = GenerateCityLayout(SmallCity());
        engine::SceneManager::RegisterScene("Test.City", -1,
                                            [this](engine::Scene&) { city = BuildCity(layout); });
        ASSERT_TRUE(engine.LoadSceneNow("Test.City"));
    }

    testing_support::LogCapture log;
    engine::Engine engine;
    CityLayout layout;
    CityObjects city;
};

// Straight down from 3 m above the point: what it lands on.
bool GroundBelow(const engine::Vector3& p, engine::RaycastHit& hit) {
    return engine::Physics::Raycast(p + engine::Vector3(0, 3, 0), engine::Vector3(0, -1, 0), hit, 10.0f,
                                    engine::Physics::kDefaultRaycastLayers,
                                    engine::QueryTriggerInteraction::Ignore);
}

}  // namespace

TEST_F(CityScene, BuildingsWaterAndGroundCarryTheTagsAndLayersTheGameLooksFor) {
    ASSERT_EQ(city.buildings.size(), layout.buildings.size());
    for (const auto& ref : city.buildings) {
        engine::GameObject* b = ref.get();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->tag(), "Buildings");
        EXPECT_EQ(b->layer(), city_layers::kBuildings);
        EXPECT_NE(b->GetComponent<engine::BoxCollider>(), nullptr);
        engine::GameObject* roof =
            b->transform()->Find("Roof") ? b->transform()->Find("Roof")->gameObject() : nullptr;
        ASSERT_NE(roof, nullptr);
        EXPECT_EQ(roof->layer(), city_layers::kGround);
        EXPECT_NE(roof->GetComponent<engine::BoxCollider>(), nullptr);
    }
    // The water is laid in tiles; each tile's collider object carries the tag the player's contact checks.
    auto water = engine::GameObject::FindGameObjectsWithTag("water");
    ASSERT_FALSE(water.empty());
    for (engine::GameObject* w : water) {
        EXPECT_EQ(w->layer(), city_layers::kWater);
        if (w != city.water.get()) {
            EXPECT_NE(w->GetComponent<engine::BoxCollider>(), nullptr);
        }
    }
    engine::RaycastHit wet;
    ASSERT_TRUE(
        engine::Physics::Raycast(layout.water.water.Centre(5.0f), engine::Vector3(0, -1, 0), wet, 20.0f));
    EXPECT_EQ(wet.gameObject()->tag(), "water");
    EXPECT_EQ(city.ground->layer(), city_layers::kGround);
    ASSERT_NE(engine::GameObject::Find("PlayerStart"), nullptr);
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(CityScene, TheWorldEndsInWallsBeyondTheLandAndWaterAndABarrierAlongEachDryEdge) {
    const engine::Vector3 middle = layout.land.Centre(0.0f);
    const Rect& all = layout.bounds;
    struct Way {
        engine::Vector3 direction;
        float edge;  // distance from the middle to the bounds that way
        WaterSide side;
    };
    const Way ways[4] = {
        {{0, 0, 1}, all.maxZ - middle.z, WaterSide::North},
        {{0, 0, -1}, middle.z - all.minZ, WaterSide::South},
        {{1, 0, 0}, all.maxX - middle.x, WaterSide::East},
        {{-1, 0, 0}, middle.x - all.minX, WaterSide::West},
    };
    for (const Way& w : ways) {
        // High above every roof: the unseen wall stands right at the bounds, however high one flies.
        for (float height : {100.0f, 350.0f}) {
            engine::RaycastHit hit;
            ASSERT_TRUE(engine::Physics::Raycast(middle + engine::Vector3(0, height, 0), w.direction, hit, 2000.0f))
                << WaterSideName(w.side) << " at " << height;
            EXPECT_EQ(hit.gameObject()->name(), "EdgeWall");
            EXPECT_NEAR(hit.distance, w.edge, 0.01f);
        }
        // At bumper height, from the ring street: a low barrier stops what drives on land, except where
        // the quay drops to the water.
        bool barrier = false;
        for (const engine::RaycastHit& h :
             engine::Physics::RaycastAll(middle + engine::Vector3(0, 0.6f, 0) + w.direction * (w.edge - 40.0f),
                                         w.direction, 60.0f))
            barrier = barrier || h.gameObject()->name() == "Barrier";
        EXPECT_EQ(barrier, w.side != layout.water.side) << WaterSideName(w.side);
    }
}

TEST_F(CityScene, ARayAgainstAWallHitsABuildingAndARayDownOnARoofLandsOnTheRoof) {
    const Building& b = layout.buildings[0];
    const engine::Vector3 mid = b.footprint.Centre(b.height * 0.5f);
    // From the street side towards the wall, at half height.
    engine::Vector3 from = mid + engine::Vector3(0, 0, -(b.footprint.Depth() * 0.5f + 5.0f));
    engine::RaycastHit hit;
    ASSERT_TRUE(
        engine::Physics::Raycast(from, engine::Vector3(0, 0, 1), hit, 10.0f, 1 << city_layers::kBuildings));
    EXPECT_EQ(hit.gameObject()->tag(), "Buildings");
    EXPECT_NEAR(std::abs(hit.normal.y), 0.0f, 1e-3f);  // a wall the climbing sensors can follow
    ASSERT_TRUE(GroundBelow(b.footprint.Centre(layout.roofs[0].top), hit));
    EXPECT_EQ(hit.collider->layer(), city_layers::kGround);
    EXPECT_NEAR(hit.point.y, layout.roofs[0].top, 1e-3f);
}

TEST_F(CityScene, ARayDownFromEveryQuestMissionAndPickupPointHitsTheGround) {
    std::vector<std::pair<std::string, Pose>> points;
    for (const Pose& p : layout.questPoints) points.push_back({"quest", p});
    for (const Pose& p : layout.pickupPoints) points.push_back({"pickup", p});
    for (const MissionSite& m : layout.missions) {
        points.push_back({"mission start", m.start});
        for (const Pose& s : m.spawns) points.push_back({"mission spawn", s});
    }
    points.push_back({"player start", layout.playerStart});
    for (const auto& [what, pose] : points) {
        engine::RaycastHit hit;
        ASSERT_TRUE(GroundBelow(pose.position, hit)) << what;
        EXPECT_EQ(hit.collider->layer(), city_layers::kGround) << what;
        // A sidewalk, park or quay, not the road (the physics ray is exact to a centimetre or two on tall
        // slabs such as the quay).
        EXPECT_NEAR(hit.point.y, layout.kerbHeight, 0.03f) << what;
        EXPECT_NE(hit.gameObject()->tag(), "water") << what;
    }
}

TEST_F(CityScene, SpawnSlotsAreFoundByAnOverlapSphereAndStandOnThePedestrianArea) {
    ASSERT_EQ(city.spawnSlots.size(), layout.spawnSlots.size());
    // Round the player start, as the police search does (15 m on the slot layer).
    auto found =
        engine::Physics::OverlapSphere(layout.playerStart.position, 25.0f, 1 << city_layers::kSpawnSlot);
    int slots = 0;
    for (engine::Collider* c : found) {
        EXPECT_TRUE(c->isTrigger());
        if (c->gameObject()->name() == "SpawnSlot") ++slots;
    }
    EXPECT_GT(slots, 0);
    const int road = engine::NavMesh::GetAreaFromName("Road");
    const int pedestrian = engine::NavMesh::GetAreaFromName("Pedestrian");
    for (const SpawnSlot& s : layout.spawnSlots) {
        engine::NavMeshHit hit;
        ASSERT_TRUE(engine::NavMesh::SamplePosition(s.pose.position, hit, 1.0f, engine::NavMesh::AllAreas));
        EXPECT_EQ(hit.mask, 1 << pedestrian);
        EXPECT_NE(hit.mask, 1 << road);
    }
}

TEST_F(CityScene, TheNavigationMeshJoinsFarSidewalksThroughTheCrossingsAndKeepsRoadsSeparate) {
    ASSERT_GT(engine::NavMesh::polygonCount(), 0);
    const int pedestrian = 1 << engine::NavMesh::GetAreaFromName("Pedestrian");
    const int road = 1 << engine::NavMesh::GetAreaFromName("Road");
    std::vector<Rect> pedRects = NavRects(layout, NavArea::Pedestrian);
    // From the player start to the farthest quest point, on the pedestrian area only.
    const Pose* far = &layout.questPoints[0];
    for (const Pose& q : layout.questPoints)
        if (Distance2D(q.position, layout.playerStart.position) >
            Distance2D(far->position, layout.playerStart.position))
            far = &q;
    engine::NavMeshPath path;
    ASSERT_TRUE(engine::NavMesh::CalculatePath(layout.playerStart.position, far->position, pedestrian, path));
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
    for (const engine::Vector3& p : path.corners) EXPECT_TRUE(InsideAny(pedRects, p.x, p.z, -0.6f));
    // A point in the middle of a road segment is Road.
    const RoadSegment& seg = layout.segments[layout.segments.size() / 2];
    engine::NavMeshHit hit;
    ASSERT_TRUE(engine::NavMesh::SamplePosition(seg.rect.Centre(), hit, 0.5f, engine::NavMesh::AllAreas));
    EXPECT_EQ(hit.mask, road);
    // Inside a building there is no ground to walk.
    const Building& b = layout.buildings[layout.buildings.size() / 2];
    EXPECT_FALSE(
        engine::NavMesh::SamplePosition(b.footprint.Centre(0.15f), hit, 0.5f, engine::NavMesh::AllAreas));
}

TEST_F(CityScene, RoadNodesFollowTheLayoutGraphAndSignalsCycle) {
    ASSERT_EQ(city.nodes.size(), layout.nodes.size());
    std::map<const pkg::RoadNode*, int> index;
    for (size_t i = 0; i < city.nodes.size(); ++i) index[city.nodes[i].get()] = static_cast<int>(i);
    for (size_t i = 0; i < city.nodes.size(); ++i) {
        std::vector<int> nexts;
        for (pkg::RoadNode* n : city.nodes[i]->Nexts()) nexts.push_back(index.at(n));
        std::vector<int> expected = layout.nodes[i].next;
        std::sort(nexts.begin(), nexts.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(nexts, expected) << "node " << i;
        EXPECT_FLOAT_EQ(city.nodes[i]->widthDistance, layout.nodes[i].widthDistance);
    }
    // Every stop node holds its approach's signal, and the lights change over a minute.
    std::map<pkg::TrafficSignal*, pkg::SignalState> first;
    int withSignal = 0;
    for (const auto& n : city.nodes) withSignal += (n->signalForward || n->signalBackward) ? 1 : 0;
    EXPECT_EQ(withSignal, static_cast<int>(layout.signals.size()));
    ASSERT_FALSE(city.junctions.empty());
    engine.Step(0.1f);
    for (const auto& j : city.junctions)
        for (const auto& s : j->signals) first[s.get()] = s->state;
    std::map<pkg::TrafficSignal*, bool> changed;
    for (int t = 0; t < 60; ++t) {
        engine.Step(1.0f);
        for (auto& [s, state] : first) changed[s] = changed[s] || s->state != state;
    }
    for (auto& [s, did] : changed) EXPECT_TRUE(did);
}

TEST(SandboxCity, TrafficCarsKeepCirculatingOnTheCityStreets) {
    testing_support::LogCapture log;
    engine::Engine engine;
    RegisterSandboxCityScene();
    ASSERT_TRUE(engine.LoadSceneNow("Sandbox.City"));
    engine.RunFor(20.0f, 1.0f / 50.0f);
    std::map<pkg::TrafficCarDriver*, engine::Vector3> at;
    for (pkg::TrafficCarDriver* d : engine::GameObject::FindObjectsOfType<pkg::TrafficCarDriver>())
        at[d] = d->transform()->position();
    ASSERT_GT(at.size(), 10u);
    EXPECT_GT(engine::GameObject::FindGameObjectsWithTag("TrafficCar").size(), 10u);
    engine.RunFor(20.0f, 1.0f / 50.0f);
    int moved = 0;
    for (auto& [d, p] : at)
        if (d->gameObject()->activeInHierarchy() && engine::Distance(d->transform()->position(), p) > 5.0f)
            ++moved;
    EXPECT_GT(moved, static_cast<int>(at.size()) / 2);
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}
