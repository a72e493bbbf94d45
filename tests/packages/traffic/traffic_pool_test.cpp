// The traffic pool on a low-memory warning: the switched-off cars are destroyed, the cars on the road drive
// on untouched, and the pool makes cars again when asked; a pool that is gone no longer listens.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core.h"
#include "engine/io/application.h"
#include "engine/physics/physics.h"
#include "packages/traffic/road_node.h"
#include "packages/traffic/traffic_car_driver.h"
#include "packages/traffic/traffic_car_prefab.h"
#include "packages/traffic/traffic_pool.h"
#include "support/test_support.h"

namespace {

using namespace engine;
using pkg::RoadNode;
using pkg::TrafficCarDriver;

// Each test starts with an empty straight road and a pool of at most six cars.
class TrafficPoolMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        Random::InitState(5);
        GameObject* ground = GameObject::Create("Ground");
        ground->SetLayer(13);
        // The box is 1 m thick and centred at y = -0.5, so its top lies at y = 0, level with the
        // road nodes.
        ground->transform()->SetPosition(Vector3(0, -0.5f, 0));
        ground->AddComponent<BoxCollider>()->SetSize(Vector3(100, 1, 500));
        pool = GameObject::Create("Pool")->AddComponent<pkg::TrafficPool>();
        pool->prefabs = {pkg::MakeTrafficCarPrefab(pkg::DefaultTrafficCarDef())};
        pool->capacity = 6;
        // A straight two-way road along +Z, nodes every 20 m.
        for (int i = 0; i <= 10; ++i) {
            GameObject* g = GameObject::Create("Node" + std::to_string(i));
            g->transform()->SetPosition(Vector3(0, 0, i * 20.0f));
            auto* n = g->AddComponent<RoadNode>();
            n->widthDistance = 2.5f;
            nodes.push_back(n);
        }
        for (int i = 0; i < 10; ++i) RoadNode::Connect(*nodes[i], *nodes[i + 1]);
        engine.Step(1.0f / 60.0f);
    }
    // Runs before the fixture's members are destroyed, so the engine still exists during this
    // reset.
    void TearDown() override { Application::Reset(); }
    // Returns null when the pool gives no car. The node must be 9 or less, because the one after
    // it is read and the road ends at node 10.
    TrafficCarDriver* SpawnForward(int node) {
        TrafficCarDriver* car = pool->Spawn(*nodes[node]);
        if (car && car->nextNode.get() != nodes[node + 1]) car->SetRoute(*nodes[node], *nodes[node + 1]);
        return car;
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) engine.Step(1.0f / 60.0f);
    }

    // Declared before the engine, so it is built first and destroyed last.
    testing_support::LogCapture log;
    Engine engine;
    pkg::TrafficPool* pool = nullptr;
    std::vector<RoadNode*> nodes;
};

TEST_F(TrafficPoolMemoryTest, LowMemoryDestroysTheWaitingCarsAndLeavesTheDrivingOnes) {
    // Held as Ref because two of these cars get destroyed, and the test later checks that their
    // references have turned false.
    std::vector<Ref<TrafficCarDriver>> cars;
    for (int node : {0, 2, 4, 6}) {
        TrafficCarDriver* car = SpawnForward(node);
        ASSERT_NE(car, nullptr) << node;
        cars.emplace_back(car);
    }
    Run(1.0f);
    pool->Despawn(*cars[1]);
    pool->Despawn(*cars[3]);
    ASSERT_EQ(pool->activeCount(), 2);
    ASSERT_EQ(pool->waitingCount(), 2);
    struct Pose {
        Vector3 position, velocity;
    };
    std::vector<Pose> driving;
    // Cars 0 and 2 stay on the road. Their poses land at indices 0 and 1, hence the k * 2 and i /
    // 2 conversions below.
    for (int i : {0, 2})
        driving.push_back({cars[i]->transform()->position(), cars[i]->GetComponent<Rigidbody>()->velocity()});

    // No frame runs between taking the poses and comparing them, so exact equality holds unless
    // the warning itself moves or stops a car.
    const MemoryRelease freed = Application::OnLowMemory();
    EXPECT_EQ(freed.count("inactive traffic cars"), 2);
    EXPECT_TRUE(log.Has("2 inactive traffic cars"));
    EXPECT_EQ(pool->waitingCount(), 0);
    EXPECT_EQ(pool->activeCount(), 2);
    for (size_t k = 0; k < driving.size(); ++k) {  // the cars on the road, not moved or stopped
        const TrafficCarDriver& car = *cars[k * 2];
        EXPECT_TRUE(car.gameObject()->activeSelf());
        EXPECT_EQ(car.transform()->position(), driving[k].position);
        EXPECT_EQ(car.GetComponent<Rigidbody>()->velocity(), driving[k].velocity);
    }

    Run(1.0f);
    EXPECT_FALSE(cars[1]);  // destroyed at the end of the frame
    EXPECT_FALSE(cars[3]);
    for (int i : {0, 2}) {
        ASSERT_TRUE(cars[i]);
        EXPECT_GT(Distance(cars[i]->transform()->position(), driving[i / 2].position), 1.0f) << "drives on";
    }
    EXPECT_EQ(Application::OnLowMemory().count("inactive traffic cars"), 0);  // none waits now

    // The pool makes cars again, up to its capacity.
    int made = 0;
    for (int node : {8, 9})
        if (SpawnForward(node)) ++made;
    EXPECT_EQ(made, 2);
    // Four cars were made and two destroyed, so two more bring the count back to 4; it would be 6
    // if destroyed cars still counted.
    EXPECT_EQ(pool->madeCount(), 4);
    // The streamed message is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(TrafficPoolMemoryTest, APoolThatIsGoneNoLongerListens) {
    TrafficCarDriver* car = SpawnForward(0);
    ASSERT_NE(car, nullptr);
    // Leaves one car waiting, which the warning would count if the pool still listened.
    pool->Despawn(*car);
    Destroy(pool->gameObject());
    // Destruction takes effect at the end of the frame, so one step must pass before the warning
    // is raised.
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(Application::OnLowMemory().count("inactive traffic cars"), 0);
    EXPECT_TRUE(log.errors().empty());
}

}  // namespace
