// Traffic cars on real wheels: circulating on a loop through a red light without ever touching, stopping at
// the stop line and behind what stands in the lane, getting out of a jam, and the pool that re-uses cars.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core.h"
#include "engine/physics/physics.h"
#include "packages/traffic/road_node.h"
#include "packages/traffic/traffic_car_driver.h"
#include "packages/traffic/traffic_car_prefab.h"
#include "packages/traffic/traffic_junction.h"
#include "packages/traffic/traffic_pool.h"
#include "packages/traffic/traffic_signal.h"
#include "support/test_support.h"

namespace {

using namespace engine;
using pkg::RoadNode;
using pkg::SignalState;
using pkg::TrafficCarDriver;

// The footprint of a car on the ground (a rectangle turned with the car).
struct Footprint {
    Vector2 c, ax, az;  // centre, unit axes (right, forward)
    float hx, hz;       // half sizes
};

Footprint FootprintOf(const TrafficCarDriver& car, const pkg::TrafficCarDef& def) {
    const Transform* t = car.transform();
    const Vector3 f = t->forward(), r = t->right();
    return {Vector2(t->position().x, t->position().z), Normalized(Vector2(r.x, r.z)),
            Normalized(Vector2(f.x, f.z)), def.bodySize.x * 0.5f, def.bodySize.z * 0.5f};
}

// Separating-axis test of two turned rectangles.
bool Overlap(const Footprint& a, const Footprint& b) {
    const Vector2 d = b.c - a.c;
    for (const Vector2& axis : {a.ax, a.az, b.ax, b.az}) {
        const float ra = a.hx * std::fabs(Dot(a.ax, axis)) + a.hz * std::fabs(Dot(a.az, axis));
        const float rb = b.hx * std::fabs(Dot(b.ax, axis)) + b.hz * std::fabs(Dot(b.az, axis));
        if (std::fabs(Dot(d, axis)) > ra + rb) return false;
    }
    return true;
}

class TrafficTest : public ::testing::Test {
protected:
    void SetUp() override {
        Random::InitState(3);
        GameObject* ground = GameObject::Create("Ground");
        ground->SetLayer(13);
        ground->transform()->SetPosition(Vector3(0, -0.5f, 0));
        ground->AddComponent<BoxCollider>()->SetSize(Vector3(500, 1, 500));
        pool = GameObject::Create("Pool")->AddComponent<pkg::TrafficPool>();
        pool->prefabs = {pkg::MakeTrafficCarPrefab(def)};
    }
    RoadNode* Node(const Vector3& at) {
        GameObject* g = GameObject::Create("Node" + std::to_string(nodes.size()));
        g->transform()->SetPosition(at);
        auto* n = g->AddComponent<RoadNode>();
        n->widthDistance = 2.5f;
        nodes.push_back(n);
        return n;
    }
    // A 100 x 60 m rectangle of two-way road, nodes every 10 m, linked anticlockwise seen from above.
    void BuildLoop() {
        const Vector3 corners[4] = {{-50, 0, -30}, {50, 0, -30}, {50, 0, 30}, {-50, 0, 30}};
        for (int side = 0; side < 4; ++side) {
            const float len = Distance(corners[side], corners[(side + 1) % 4]);
            const int steps = static_cast<int>(len / 10.0f);
            for (int k = 0; k < steps; ++k)
                Node(Lerp(corners[side], corners[(side + 1) % 4], k / float(steps)));
        }
        for (size_t i = 0; i < nodes.size(); ++i)
            RoadNode::Connect(*nodes[i], *nodes[(i + 1) % nodes.size()]);
    }
    // A straight two-way road along +Z from z = 0 to z = 200, nodes every 20 m.
    void BuildStraight() {
        for (int i = 0; i <= 10; ++i) Node(Vector3(0, 0, i * 20.0f));
        for (int i = 0; i < 10; ++i) RoadNode::Connect(*nodes[i], *nodes[i + 1]);
    }
    TrafficCarDriver* SpawnForward(int node) {
        // A two-way node may send the car either way: this one goes up the road.
        TrafficCarDriver* car = pool->Spawn(*nodes[node]);
        if (car && car->nextNode.get() != nodes[node + 1]) car->SetRoute(*nodes[node], *nodes[node + 1]);
        return car;
    }
    GameObject* Obstacle(const Vector3& at, int layer = 12) {
        GameObject* g = GameObject::Create("Obstacle");
        g->SetLayer(layer);
        g->transform()->SetPosition(at + Vector3(0, 1, 0));
        g->AddComponent<BoxCollider>()->SetSize(Vector3(2, 2, 2));
        return g;
    }
    template <class F>
    void Run(float seconds, F each) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            engine.Step(1.0f / 60.0f);
            each();
        }
    }

    testing_support::LogCapture log;
    Engine engine;
    pkg::TrafficCarDef def = pkg::DefaultTrafficCarDef();
    pkg::TrafficPool* pool = nullptr;
    std::vector<RoadNode*> nodes;
};

TEST_F(TrafficTest, CarsOnALoopKeepCirculatingForTwoMinutesThroughARedLightAndNeverOverlap) {
    BuildLoop();
    // A stop line on the east side, run by a junction whose other phase has no road: 10 s green, 2 s yellow,
    // then 13 s of red.
    RoadNode* stopNode = nodes[12];
    auto* light = stopNode->gameObject()->AddComponent<pkg::TrafficSignal>();
    auto* other = GameObject::Create("OtherWay")->AddComponent<pkg::TrafficSignal>();
    other->phase = 1;
    stopNode->signalForward = light;
    stopNode->signalBackward = light;
    auto* junction = stopNode->gameObject()->AddComponent<pkg::TrafficJunction>();
    junction->signals = {light, other};

    std::vector<TrafficCarDriver*> cars;
    for (int i = 0; i < 8; ++i)
        if (TrafficCarDriver* car = pool->Spawn(*nodes[i * 4])) cars.push_back(car);
    ASSERT_GE(cars.size(), 6u);

    std::vector<float> travelled(cars.size(), 0.0f);
    std::vector<Vector3> last;
    for (auto* c : cars) last.push_back(c->transform()->position());
    int overlaps = 0, redRuns = 0, stoppedAtRed = 0;
    float redFor = 0.0f;
    const Vector3 line = stopNode->position();
    Run(120.0f, [&] {
        redFor = light->state == SignalState::Red ? redFor + 1.0f / 60.0f : 0.0f;
        for (size_t i = 0; i < cars.size(); ++i) {
            const Vector3 p = cars[i]->transform()->position();
            // Crossing the stop line (the road runs along z there) while the light has been red a while: a
            // car going either way counts, as the signal serves both.
            const bool crossed =
                (last[i].z - line.z) * (p.z - line.z) < 0.0f && std::fabs(p.x - line.x) < 8.0f;
            if (crossed && redFor > 1.0f) ++redRuns;
            travelled[i] += Distance(last[i], p);
            last[i] = p;
            if (cars[i]->waitingForSignal() && std::fabs(cars[i]->speed()) < 0.2f) ++stoppedAtRed;
            for (size_t j = i + 1; j < cars.size(); ++j)
                if (Overlap(FootprintOf(*cars[i], def), FootprintOf(*cars[j], def))) ++overlaps;
        }
    });
    EXPECT_EQ(overlaps, 0);
    EXPECT_EQ(redRuns, 0);
    EXPECT_GT(stoppedAtRed, 60) << "some car should have waited at the red light";
    for (size_t i = 0; i < cars.size(); ++i) {
        EXPECT_TRUE(cars[i]->gameObject()->activeSelf()) << "car " << i;
        EXPECT_GT(travelled[i], 400.0f) << "car " << i << " did not keep circulating";
        EXPECT_GT(cars[i]->transform()->up().y, 0.95f) << "car " << i << " tipped";
    }
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(TrafficTest, RedLightStopsTheCarBeforeTheLineAndGreenReleasesIt) {
    BuildStraight();
    auto* light = nodes[5]->gameObject()->AddComponent<pkg::TrafficSignal>();
    light->SetState(SignalState::Red);
    nodes[5]->signalForward = light;
    TrafficCarDriver* car = SpawnForward(1);
    ASSERT_NE(car, nullptr);
    Run(20.0f, [] {});
    const float front = car->transform()->position().z + def.bodySize.z * 0.5f;
    EXPECT_LT(front, 100.0f) << "past the stop line at z = 100";
    EXPECT_GT(front, 96.0f) << "stopped far short of the line";
    EXPECT_LT(std::fabs(car->speed()), 0.1f);
    EXPECT_TRUE(car->waitingForSignal());
    EXPECT_NEAR(car->transform()->position().x, 2.5f, 0.5f);  // in the right-hand lane
    light->SetState(SignalState::Green);
    Run(6.0f, [] {});
    EXPECT_GT(car->transform()->position().z, 110.0f);
    EXPECT_FALSE(car->waitingForSignal());
}

TEST_F(TrafficTest, KeepsItsDistanceBehindWhatStandsInTheLaneAndGoesOnWhenItIsGone) {
    BuildStraight();
    GameObject* block = Obstacle(Vector3(2.5f, 0, 90), 9);  // a broken-down vehicle in the lane
    TrafficCarDriver* car = SpawnForward(1);
    ASSERT_NE(car, nullptr);
    float closest = 1e9f;
    Run(15.0f, [&] {
        closest = std::min(closest, 89.0f - (car->transform()->position().z + def.bodySize.z * 0.5f));
    });
    EXPECT_GT(closest, 1.0f) << "came closer than a metre";
    EXPECT_LT(closest, car->followGap + 2.0f);
    EXPECT_LT(std::fabs(car->speed()), 0.1f);
    Destroy(block);
    Run(8.0f, [] {});
    EXPECT_GT(car->transform()->position().z, 100.0f);
}

TEST_F(TrafficTest, FollowsTheCarAheadWithoutTouchingIt) {
    BuildStraight();
    TrafficCarDriver* slow = SpawnForward(3);
    ASSERT_NE(slow, nullptr);
    slow->cruiseSpeed = 4.0f;
    TrafficCarDriver* fast = SpawnForward(1);
    ASSERT_NE(fast, nullptr);
    float gap = 1e9f;
    Run(25.0f, [&] {
        gap =
            std::min(gap, slow->transform()->position().z - fast->transform()->position().z - def.bodySize.z);
    });
    EXPECT_GT(gap, 1.5f);
    EXPECT_NEAR(fast->speed(), slow->speed(), 1.0f);  // settled behind it
}

TEST_F(TrafficTest, AJammedCarBacksOffAndLeavesTheRoadOnlyWhenUnseen) {
    BuildStraight();
    Obstacle(Vector3(2.5f, 0, 70));  // a wall across the lane: no queue, a jam
    TrafficCarDriver* car = SpawnForward(2);
    ASSERT_NE(car, nullptr);
    car->reverseAfter = 3.0f;
    car->despawnAfter = 12.0f;
    int left = 0;
    auto handle = TrafficCarDriver::leftRoad() += [&](TrafficCarDriver& d) { left += &d == car; };
    bool backedOff = false;
    // Seen by a camera: backs off again and again but stays.
    TrafficCarDriver::visibilityTest() = [](const GameObject&) { return true; };
    Run(20.0f, [&] { backedOff |= car->reversing(); });
    EXPECT_TRUE(backedOff);
    EXPECT_TRUE(car->gameObject()->activeSelf());
    // Out of view: gone back to the pool.
    TrafficCarDriver::visibilityTest() = [](const GameObject&) { return false; };
    Run(15.0f, [] {});
    TrafficCarDriver::visibilityTest() = nullptr;
    EXPECT_FALSE(car->gameObject()->activeSelf());
    EXPECT_EQ(left, 1);
    EXPECT_EQ(pool->waitingCount(), 1);
    TrafficCarDriver::leftRoad() -= handle;
}

TEST_F(TrafficTest, PoolReusesCarsAndRefusesTakenSpotsAndFullPools) {
    BuildStraight();
    pool->capacity = 2;
    TrafficCarDriver* a = SpawnForward(1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(pool->Spawn(*nodes[1]), nullptr) << "a car already stands there";
    TrafficCarDriver* b = SpawnForward(5);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(pool->Spawn(*nodes[8]), nullptr) << "every car is out";
    const int id = a->GetInstanceID();
    Run(1.0f, [] {});
    pool->Despawn(*a);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    Run(0.1f, [] {});
    TrafficCarDriver* again = pool->Spawn(*nodes[8]);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetInstanceID(), id);
    EXPECT_TRUE(again->gameObject()->activeSelf());
    EXPECT_EQ(pool->madeCount(), 2);
    // On the lane of the way it was sent (either way along the road), facing it.
    const Vector3 way = again->nextNode->position() - nodes[8]->position();
    const Vector3 lane = nodes[8]->position() + pkg::RightOf(way) * 2.5f;
    EXPECT_LT(Distance(Vector2(again->transform()->position().x, again->transform()->position().z),
                       Vector2(lane.x, lane.z)),
              0.5f);
    EXPECT_GT(Dot(again->transform()->forward(), Normalized(way)), 0.99f);
    Run(3.0f, [] {});
    EXPECT_GT(Distance(again->transform()->position(), lane), 5.0f);  // drives off from its new spot
}

TEST_F(TrafficTest, CarsTakeEveryBranchOfAJunction) {
    // a -> j, then j -> left or j -> right.
    RoadNode* a = Node(Vector3(0, 0, 0));
    RoadNode* j = Node(Vector3(0, 0, 40));
    RoadNode* l = Node(Vector3(-40, 0, 40));
    RoadNode* r = Node(Vector3(40, 0, 40));
    RoadNode::Connect(*a, *j);
    RoadNode::Connect(*j, *l);
    RoadNode::Connect(*j, *r);
    int toLeft = 0, toRight = 0;
    for (int k = 0; k < 8; ++k) {
        TrafficCarDriver* car = pool->Spawn(*a);
        ASSERT_NE(car, nullptr);
        Run(12.0f, [] {});
        const float x = car->transform()->position().x;
        toLeft += x < -10.0f;
        toRight += x > 10.0f;
        pool->Despawn(*car);
    }
    EXPECT_GT(toLeft, 0);
    EXPECT_GT(toRight, 0);
    EXPECT_EQ(toLeft + toRight, 8);
}

}  // namespace
