// The road graph: links, where a car may go on at a node (one-way, two-way, junctions, dead ends), lane
// geometry, which signal applies, the junction's phase cycle, and the spawn trigger's distance ring.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core.h"
#include "packages/traffic/road_node.h"
#include "packages/traffic/traffic_junction.h"
#include "packages/traffic/traffic_signal.h"
#include "packages/traffic/traffic_spawn_trigger.h"
#include "support/test_support.h"

namespace {

using namespace engine;
using pkg::RoadMode;
using pkg::RoadNode;
using pkg::SignalState;
using pkg::TrafficSignal;

class RoadGraphTest : public ::testing::Test {
protected:
    RoadNode* Node(const std::string& name, const Vector3& at, RoadMode mode = RoadMode::TwoWay) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(at);
        auto* n = g->AddComponent<RoadNode>();
        n->mode = mode;
        return n;
    }
    static std::vector<std::string> NamesOf(const std::vector<RoadNode*>& nodes) {
        std::vector<std::string> out;
        for (RoadNode* n : nodes) out.push_back(n->name());
        std::sort(out.begin(), out.end());
        return out;
    }

    testing_support::LogCapture log;
    Engine engine;
};

using Names = std::vector<std::string>;

TEST_F(RoadGraphTest, ConnectLinksBothSidesAndJunctionsGetBranches) {
    RoadNode* a = Node("a", Vector3(0, 0, 0));
    RoadNode* j = Node("j", Vector3(0, 0, 20));
    RoadNode* b = Node("b", Vector3(0, 0, 40));
    RoadNode* c = Node("c", Vector3(20, 0, 20));
    RoadNode::Connect(*a, *j);
    RoadNode::Connect(*j, *b);
    RoadNode::Connect(*j, *c);
    RoadNode::Connect(*j, *c);  // twice: no duplicate
    EXPECT_EQ(a->nextNode, j);
    EXPECT_EQ(j->previousNode, a);
    EXPECT_EQ(j->nextNode, b);
    EXPECT_EQ(NamesOf(j->Nexts()), (Names{"b", "c"}));
    EXPECT_EQ(j->nextBranches.size(), 1u);
    EXPECT_EQ(c->previousNode, j);
}

TEST_F(RoadGraphTest, ExitsFollowTheModesOfTheRoads) {
    // a - j - b two-way; j -> c one-way out of the junction; d -> j one-way into it.
    RoadNode* a = Node("a", Vector3(0, 0, 0));
    RoadNode* j = Node("j", Vector3(0, 0, 20));
    RoadNode* b = Node("b", Vector3(0, 0, 40));
    RoadNode* c = Node("c", Vector3(20, 0, 20), RoadMode::OneWay);
    RoadNode* d = Node("d", Vector3(-20, 0, 20), RoadMode::OneWay);
    RoadNode::Connect(*a, *j);
    RoadNode::Connect(*j, *b);
    RoadNode::Connect(*j, *c);
    RoadNode::Connect(*d, *j);
    struct Case {
        RoadNode* at;
        RoadNode* from;
        Names exits;
    };
    const Case cases[] = {
        {j, a, {"b", "c"}},       // forward through the junction: straight on or out along the one-way
        {j, b, {"a", "c"}},       // backward along the two-way road: the one-way still leads out
        {j, d, {"a", "b", "c"}},  // in from the one-way: every way out
        {j, c, {"a", "b"}},       // (coming back up a one-way is not drivable, but the exits of j are)
        {b, j, {"j"}},            // a dead end of a two-way road: the way back
        {c, j, {}},               // the end of a one-way road: nowhere
    };
    for (const Case& k : cases)
        EXPECT_EQ(NamesOf(k.at->Exits(k.from)), k.exits)
            << "at " << k.at->name() << " from " << k.from->name();
    EXPECT_TRUE(j->CanDriveTo(a));
    EXPECT_FALSE(j->CanDriveTo(d));  // against a one-way road
    EXPECT_FALSE(c->CanDriveTo(j));
}

TEST_F(RoadGraphTest, SwitchedOffNodesAreNoExit) {
    RoadNode* a = Node("a", Vector3(0, 0, 0));
    RoadNode* j = Node("j", Vector3(0, 0, 20));
    RoadNode* b = Node("b", Vector3(0, 0, 40));
    RoadNode* c = Node("c", Vector3(20, 0, 20));
    RoadNode::Connect(*a, *j);
    RoadNode::Connect(*j, *b);
    RoadNode::Connect(*j, *c);
    b->gameObject()->SetActive(false);
    EXPECT_EQ(NamesOf(j->Exits(a)), (Names{"c"}));
}

TEST_F(RoadGraphTest, LanesKeepToTheRightOfTheTravelDirection) {
    RoadNode* a = Node("a", Vector3(0, 0, 0));
    RoadNode* b = Node("b", Vector3(0, 0, 30));
    a->widthDistance = b->widthDistance = 2.5f;
    RoadNode::Connect(*a, *b);
    Vector3 s, e;
    a->LaneOf(*b, 0.0f, s, e);  // northbound: east side
    EXPECT_NEAR(s.x, 2.5f, 1e-4f);
    EXPECT_NEAR(e.z, 30.0f, 1e-4f);
    b->LaneOf(*a, 0.0f, s, e);  // southbound: west side
    EXPECT_NEAR(s.x, -2.5f, 1e-4f);
    EXPECT_NEAR(e.z, 0.0f, 1e-4f);
    // One-way: the car's own offset, held within half the width.
    a->mode = b->mode = RoadMode::OneWay;
    a->LaneOf(*b, -1.0f, s, e);
    EXPECT_NEAR(s.x, -1.0f, 1e-4f);
    a->LaneOf(*b, 4.0f, s, e);
    EXPECT_NEAR(s.x, 1.25f, 1e-4f);
}

TEST_F(RoadGraphTest, SignalOfTheStopLineDependsOnTheDirection) {
    RoadNode* a = Node("a", Vector3(0, 0, 0));
    RoadNode* s = Node("s", Vector3(0, 0, 20));
    RoadNode* b = Node("b", Vector3(0, 0, 40));
    RoadNode::Connect(*a, *s);
    RoadNode::Connect(*s, *b);
    auto* north = GameObject::Create("N")->AddComponent<TrafficSignal>();
    auto* south = GameObject::Create("S")->AddComponent<TrafficSignal>();
    s->signalForward = north;
    s->signalBackward = south;
    EXPECT_EQ(s->SignalFor(a), north);
    EXPECT_EQ(s->SignalFor(b), south);
    EXPECT_EQ(a->SignalFor(s), nullptr);
}

TEST_F(RoadGraphTest, YellowStopsOnlyCarsThatCanStillStop) {
    auto* sig = GameObject::Create("Signal")->AddComponent<TrafficSignal>();
    int changes = 0;
    sig->changed += [&](TrafficSignal&) { ++changes; };
    struct Case {
        SignalState state;
        float distance, speed;
        bool stop;
    };
    const Case cases[] = {
        {SignalState::Green, 10, 10, false},
        {SignalState::Red, 1, 15, true},
        {SignalState::Yellow, 30, 10, true},  // 12.5 m needed at 4 m/s^2
        {SignalState::Yellow, 8, 10, false},
    };
    for (const Case& c : cases) {
        sig->SetState(c.state);
        EXPECT_EQ(sig->MustStop(c.distance, c.speed, 4.0f), c.stop)
            << static_cast<int>(c.state) << " at " << c.distance;
    }
    EXPECT_EQ(changes, 2);  // green (as it was: no change), red, yellow, yellow again (no change)
}

TEST_F(RoadGraphTest, JunctionCyclesItsPhasesWithYellowAndAllRed) {
    GameObject* g = GameObject::Create("Junction");
    auto* junction = g->AddComponent<pkg::TrafficJunction>();
    auto* ns = GameObject::Create("NS")->AddComponent<TrafficSignal>();
    auto* ew = GameObject::Create("EW")->AddComponent<TrafficSignal>();
    ew->phase = 1;
    junction->signals = {ns, ew};
    junction->greenTime = 5;
    junction->yellowTime = 1;
    junction->allRedTime = 1;
    struct Sample {
        float at;
        SignalState ns, ew;
    };
    const Sample timeline[] = {
        {0.5f, SignalState::Green, SignalState::Red},   {5.5f, SignalState::Yellow, SignalState::Red},
        {6.5f, SignalState::Red, SignalState::Red},     {7.5f, SignalState::Red, SignalState::Green},
        {12.5f, SignalState::Red, SignalState::Yellow}, {13.5f, SignalState::Red, SignalState::Red},
        {14.5f, SignalState::Green, SignalState::Red},
    };
    float now = 0.0f;
    for (const Sample& s : timeline) {
        engine.RunFor(s.at - now, 0.05f);
        now = s.at;
        EXPECT_EQ(ns->state, s.ns) << "at " << s.at;
        EXPECT_EQ(ew->state, s.ew) << "at " << s.at;
    }
    // Paused game time holds the lights.
    Time::SetTimeScale(0.0f);
    engine.RunFor(20.0f, 0.05f);
    EXPECT_EQ(ns->state, SignalState::Green);
}

TEST_F(RoadGraphTest, SpawnTriggerAsksOnlyWithinItsDistanceRing) {
    RoadNode* node = Node("Spawn", Vector3(0, 0, 0));
    auto* trigger = node->gameObject()->AddComponent<pkg::TrafficSpawnTrigger>();
    trigger->interval = 1.0f;
    GameObject* player = GameObject::Create("Player");
    player->SetTag("Player");
    int mine = 0, any = 0;
    trigger->spawnRequested += [&](RoadNode& n) {
        EXPECT_EQ(&n, node);
        ++mine;
    };
    auto handle = pkg::TrafficSpawnTrigger::anySpawnRequested() += [&](RoadNode&) { ++any; };
    struct Case {
        float distance;
        bool asks;
    };
    for (const Case c : {Case{10.0f, false}, Case{100.0f, true}, Case{400.0f, false}}) {
        player->transform()->SetPosition(Vector3(c.distance, 0, 0));
        const int before = mine;
        engine.RunFor(3.0f, 0.05f);
        EXPECT_EQ(mine > before, c.asks) << "player at " << c.distance;
        if (c.asks) {
            EXPECT_NEAR(mine - before, 3, 1);  // about once a second
        }
    }
    EXPECT_EQ(any, mine);
    pkg::TrafficSpawnTrigger::anySpawnRequested() -= handle;
}

}  // namespace
