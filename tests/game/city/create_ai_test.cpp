// The population spawner: a pedestrian goes to a free walkable point and fills the budget, a pool with
// every slot out moves the one chosen last, a spot with a "Human" or "Vehicle" near it is refused, enemy
// kills pay 500, and every third kill drops a health pickup (after pedestrian kills only in the open world).
#include "city_life_fixture.h"

#include "engine/physics/box_collider.h"
#include "packages/traffic/road_node.h"
#include "packages/traffic/traffic_car_driver.h"
#include "packages/traffic/traffic_car_prefab.h"
#include "packages/traffic/traffic_pool.h"

namespace city_life_test {
namespace {

// Runs the spawner on a small set-up and reads back the budget's counts, the pool slots and the
// objects left in the scene. Pedestrians and enemies appear through the spawner's own work during
// engine frames, so those tests fill the prefab lists first and then step. Kills and vehicles are
// reported or requested by direct calls. The walkable ground is one small patch, which leaves a
// random point a single place to land. The vehicle tests build on the same fixture and add a road,
// its nodes and a traffic pool, which are linked to the spawner before the first frame.
class CreateAITest : public CityLifeTest {
protected:
    void SetUp() override {
        CityLifeTest::SetUp();
        // A fixed seed makes the random points and choices the same on each run.
        engine::Random::InitState(7);
    }
    // Pedestrian ground only round `center`, so every spawn lands there.
    void OnlyGroundAt(const Vector3& center) {
        // A 6 m square whose top lies at y = 0 for a center at that height; its corners are 3 *
        // sqrt(2), about 4.24 m, from the center, which is why the tests accept a distance under
        // 4.5 m.
        PedestrianGround(center, 3.0f);
        Population();
        spawner->maxDistance = 250.0f;  // any point of the sphere snaps to the patch
    }
    engine::Prefab Counting(const std::string& name) {
        // The lambda keeps its own copy of the name, since the prefab outlives the call that made
        // it; the tests find the spawned objects by that name.
        return engine::Prefab(name, [name](GameObject& g) { g.SetName(name); });
    }
};

TEST_F(CreateAITest, APedestrianIsPlacedOnTheWalkableAreaAndCounted) {
    OnlyGroundAt(Vector3(30.0f, 0.0f, 10.0f));
    DestroyablePedestrian* a = Pedestrian(Vector3(0.0f), false);
    budget->humansPrefabs = {a->gameObject()};
    Run(0.05f);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(budget->currentHumans, 1);
    EXPECT_LT(engine::Distance(a->transform()->position(), Vector3(30.0f, 0.0f, 10.0f)), 4.5f);
    EXPECT_LT(spawner->humanTimer, spawner->InstantiateTime);  // counting down to the next spawn
}

TEST_F(CreateAITest, APoolWithEverySlotOutMovesTheSlotChosenLast) {
    OnlyGroundAt(Vector3(0.0f, 0.0f, 60.0f));
    spawner->spotRadius = 0.1f;  // the test is about the slot, not about the spot
    DestroyablePedestrian* a = Pedestrian(Vector3(100.0f, 0.0f, 0.0f));
    DestroyablePedestrian* b = Pedestrian(Vector3(-100.0f, 0.0f, 0.0f));
    budget->humansPrefabs = {a->gameObject(), b->gameObject()};
    // Leaves room beyond the two slots, so the cap plays no part.
    budget->maxHumans = 8;
    // Stands for an earlier choice of slot 1. Both slots are active and over 100 m from the patch,
    // so the one that moved shows by its position.
    spawner->index = 1;
    Run(0.05f);
    // Nothing was inactive: slot 1 (b) was taken again and moved to the new point.
    EXPECT_EQ(spawner->index, 1);
    EXPECT_EQ(budget->currentHumans, 1);
    EXPECT_LT(engine::Distance(b->transform()->position(), Vector3(0.0f, 0.0f, 60.0f)), 4.5f);
    EXPECT_EQ(a->transform()->position(), Vector3(100.0f, 0.0f, 0.0f));
}

TEST_F(CreateAITest, TheLastInactiveSlotIsTaken) {
    OnlyGroundAt(Vector3(0.0f, 0.0f, 40.0f));
    DestroyablePedestrian* a = Pedestrian(Vector3(0.0f), false);
    DestroyablePedestrian* b = Pedestrian(Vector3(0.0f), true);
    DestroyablePedestrian* c = Pedestrian(Vector3(0.0f), false);
    DestroyablePedestrian* d = Pedestrian(Vector3(0.0f), true);
    budget->humansPrefabs = {a->gameObject(), b->gameObject(), c->gameObject(), d->gameObject()};
    Run(0.05f);
    // Slots 0 and 2 are free; the search must end on 2, not on the first free one.
    EXPECT_EQ(spawner->index, 2);
    EXPECT_TRUE(c->gameObject()->activeSelf());
    EXPECT_FALSE(a->gameObject()->activeSelf());
}

TEST_F(CreateAITest, AnOccupiedSpotGetsNoSpawnAndTheWaitStillRuns) {
    struct Case {
        const char* tag;
        bool spawns;
    };
    OnlyGroundAt(Vector3(0.0f, 0.0f, 50.0f));
    for (const Case& c : {Case{"Human", false}, Case{"Vehicle", false}, Case{"Untagged", true}}) {
        SCOPED_TRACE(c.tag);
        GameObject* near = GameObject::Create("Neighbour");
        near->SetTag(c.tag);
        // Even the far corners of the patch are about 18.3 m from here, so the spot is refused
        // wherever on it the point falls.
        near->transform()->SetPosition(Vector3(15.0f, 1.0f, 50.0f));  // within 25 m of the patch
        near->AddComponent<engine::BoxCollider>();
        DestroyablePedestrian* p = Pedestrian(Vector3(0.0f), false);
        budget->humansPrefabs = {p->gameObject()};
        budget->currentHumans = 0;
        spawner->humanTimer = 0.0f;
        // One frame and no more: further frames would count the timer down and the check for its
        // full value would fail.
        engine.Step(kFrame);
        EXPECT_EQ(p->gameObject()->activeSelf(), c.spawns);
        EXPECT_EQ(budget->currentHumans, c.spawns ? 1 : 0);
        EXPECT_FLOAT_EQ(spawner->humanTimer, spawner->InstantiateTime);  // back at its wait either way
        engine::Destroy(near);
        engine::Destroy(p->gameObject());
        engine.Step(0.0f);
    }
}

TEST_F(CreateAITest, TheBudgetCapsThePedestrians) {
    OnlyGroundAt(Vector3(0.0f, 0.0f, 30.0f));
    // The patch is 6 m wide, so with a 25 m radius the first pedestrian's "Human" mark would block
    // the second.
    spawner->spotRadius = 0.1f;
    // About 20 waits fit into the 2 s run, far more than the two spawns allowed, and four free
    // slots keep the pool from being the limit.
    spawner->InstantiateTime = 0.1f;
    budget->maxHumans = 2;
    std::vector<engine::Ref<GameObject>> pool;
    for (int i = 0; i < 4; ++i) pool.emplace_back(Pedestrian(Vector3(0.0f), false)->gameObject());
    budget->humansPrefabs = pool;
    Run(2.0f);
    EXPECT_EQ(budget->currentHumans, 2);
    int active = 0;
    for (auto& g : pool) active += g->activeSelf();
    // Two active slots show that the second spawn took a fresh one; moving the first again would
    // also have brought the budget's count to 2.
    EXPECT_EQ(active, 2);
}

TEST_F(CreateAITest, EnemiesComeFromTheScenesTemplatesInTheOpenWorldOnly) {
    struct Case {
        int mode;
        bool templates;
        int enemies;
    };
    for (const Case& c : {Case{1, true, 1}, Case{0, true, 0}, Case{1, false, 0}}) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << (c.templates ? "" : " no templates"));
        engine::Prefs::SetInt(PrefKeys::SelectedMode, c.mode);
        // The mesh outlives a case while the host does not, so the ground is built in the first
        // pass alone.
        if (!engine::NavMesh::polygonCount()) PedestrianGround(Vector3(0.0f, 0.0f, 40.0f), 3.0f);
        Population();
        spawner->maxDistance = 250.0f;
        if (c.templates) budget->enemyPrefabs = {Counting("Gangster")};
        engine.Step(kFrame);
        engine.Step(kFrame);
        EXPECT_EQ(budget->currentEnemies, c.enemies);
        // Follows the mode by itself: in the third case it is true although there is no template
        // and nothing spawns.
        EXPECT_EQ(spawner->createNPC, c.mode == 1);
        int made = 0;
        for (GameObject* g : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
            made += g->name() == "Gangster";
            // Cleared after counting, so that the next case starts with no gangsters.
            if (g->name() == "Gangster") engine::Destroy(g);
        }
        EXPECT_EQ(made, c.enemies);
        engine::Destroy(host);
        engine.Step(0.0f);
    }
}

TEST_F(CreateAITest, HealthDropsAfterEveryThirdKillByModeAndVictim) {
    struct Case {
        int mode;
        bool pedestrians;
        int drops;  // after six kills
    };
    // Six kills at one drop in three give 6 / 3 = 2. Pedestrian kills drop in mode 1 alone, while
    // enemy kills drop in mode 0 as well.
    const Case cases[] = {{1, true, 2}, {0, true, 0}, {2, true, 0}, {1, false, 2}, {0, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "mode " << c.mode << (c.pedestrians ? " pedestrians" : " enemies"));
        engine::Prefs::SetInt(PrefKeys::SelectedMode, c.mode);
        // A new host per case starts the kill and drop counts afresh; leftovers from the case
        // before would spoil the expected numbers.
        Population();
        spawner->healthPrefab = Counting("HealthDrop");
        GameObject* victim = GameObject::Create("Victim");
        victim->transform()->SetPosition(Vector3(3.0f, 0.0f, 4.0f));
        // The level lives on through the cases and keeps its total, so the gain is measured: 6 *
        // 500 = 3000 for enemies.
        const int pointsBefore = level->points;
        for (int k = 0; k < 6; ++k) {
            if (c.pedestrians)
                spawner->NpcKilled(victim->transform());
            else
                spawner->EnemyKilled(victim->transform());
        }
        EXPECT_EQ(spawner->healthDropped, c.drops);
        EXPECT_EQ(level->points - pointsBefore, c.pedestrians ? 0 : 6 * 500);
        engine::Destroy(host);
        engine.Step(0.0f);
    }
    // Dropped a unit above the victim.
    bool above = false;
    // Drops of the earlier cases are still in the scene, so one search after the loop is enough;
    // it asks for at least one at the expected place.
    for (GameObject* g : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        if (g->name() == "HealthDrop")
            above = above || g->transform()->position() == Vector3(3.0f, 1.0f, 4.0f);
    EXPECT_TRUE(above);
}

// A two-way street of three nodes along +Z on a ground box, with the traffic pool of one car template.
class VehicleSpawnTest : public CreateAITest {
protected:
    void SetUp() override {
        CreateAITest::SetUp();
        GameObject* ground = GameObject::Create("Road");
        ground->SetLayer(13);
        // The box is 1 m high, so the road surface lies at y = 0.
        ground->transform()->SetPosition(Vector3(0.0f, -0.5f, 0.0f));
        ground->AddComponent<engine::BoxCollider>()->SetSize(Vector3(60.0f, 1.0f, 200.0f));
        for (int i = 0; i < 3; ++i) {
            GameObject* g = GameObject::Create("RoadNode");
            g->transform()->SetPosition(Vector3(0.0f, 0.0f, -40.0f + 40.0f * static_cast<float>(i)));
            nodes[i] = g->AddComponent<pkg::RoadNode>();
            nodes[i]->widthDistance = 2.0f;
        }
        // The order sets the ways: the nodes lie at z = -40, 0 and 40, so from nodes[1] the way on
        // leads to nodes[2] and the way back to nodes[0].
        pkg::RoadNode::Connect(*nodes[0], *nodes[1]);
        pkg::RoadNode::Connect(*nodes[1], *nodes[2]);
        pool = GameObject::Create("Traffic")->AddComponent<pkg::TrafficPool>();
        pool->prefabs = {pkg::MakeTrafficCarPrefab()};
        Population(Vector3(30.0f, 0.0f, 0.0f));
        budget->vehiclesPrefabs = pool->prefabs;
        spawner->trafficPool = pool;
        Run(0.05f);
    }
    pkg::RoadNode* nodes[3] = {};
    pkg::TrafficPool* pool = nullptr;
};

TEST_F(VehicleSpawnTest, AVehicleGoesOnTheLaneOfTheWayChosen) {
    spawner->InstantiateVehicle(*nodes[1]);
    GameObject* car = spawner->AiVehicleCreated.get();
    // Ends the test on null, as the lines below use the pointer.
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->name(), "AIVehicle");
    EXPECT_EQ(budget->currentVehicles, 1);
    auto* driver = car->GetComponent<pkg::TrafficCarDriver>();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->currentNode.get(), nodes[1]);
    const Vector3 p = car->transform()->position();
    // The way is drawn at random, so both results are accepted, but lane, next node and side must
    // agree. With widthDistance 2 the car stands at x = 2 or x = -2.
    if (spawner->randomWay == 1) {
        EXPECT_EQ(driver->lane, 3);
        EXPECT_EQ(driver->nextNode.get(), nodes[2]);
        EXPECT_NEAR(p.x, 2.0f, 0.05f);  // right of the way towards +Z
    } else {
        EXPECT_EQ(driver->lane, 2);
        EXPECT_EQ(driver->nextNode.get(), nodes[0]);
        EXPECT_NEAR(p.x, -2.0f, 0.05f);
    }
    EXPECT_NEAR(p.y, 0.5f, 0.05f);
}

TEST_F(VehicleSpawnTest, ATakenNodeAndAFullBudgetGetNoVehicle) {
    // Something tagged "Vehicle" 20 m from the node (well outside the pool's own clearance).
    GameObject* parked = GameObject::Create("Parked");
    parked->SetTag("Vehicle");
    parked->transform()->SetPosition(Vector3(20.0f, 1.0f, 0.0f));
    parked->AddComponent<engine::BoxCollider>();
    spawner->InstantiateVehicle(*nodes[1]);
    EXPECT_EQ(budget->currentVehicles, 0);
    // A refusal must leave both counts alone, or the budget would hold a place for a car that does
    // not exist.
    EXPECT_EQ(pool->activeCount(), 0);

    spawner->InstantiateVehicle(*nodes[0]);  // 40 m away: free
    EXPECT_EQ(budget->currentVehicles, 1);
    budget->maxVehicles = 1;
    // nodes[2] is about 45 m from the parked object and 80 m from the node just used, so the spot
    // is free and the cap is what refuses it.
    spawner->InstantiateVehicle(*nodes[2]);
    EXPECT_EQ(budget->currentVehicles, 1);
    EXPECT_EQ(pool->activeCount(), 1);
}

TEST_F(VehicleSpawnTest, AVehicleLeftFarBehindGoesBackAndFreesItsPlace) {
    spawner->InstantiateVehicle(*nodes[1]);
    ASSERT_EQ(budget->currentVehicles, 1);
    host->transform()->SetPosition(Vector3(400.0f, 0.0f, 0.0f));  // no camera sees the car either
    Run(1.5f);
    // The budget's place and the pool's car must be released together; if this count stayed at 1,
    // each car left behind would use up a place for good.
    EXPECT_EQ(budget->currentVehicles, 0);
    EXPECT_EQ(pool->activeCount(), 0);
}

}  // namespace
}  // namespace city_life_test
