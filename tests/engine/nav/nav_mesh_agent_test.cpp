// Agents on the shared crowd: reaching a destination and stopping at the stopping distance, walking around
// obstacles, area masks, pausing, stopping and resuming, warping, enabling and disabling, and a crowd larger
// than its first capacity.
#include <gtest/gtest.h>

#include "nav_fixture.h"

namespace nav_test {
namespace {

// A 40 m square with a wall across the middle (gaps at both ends).
class AgentTest : public NavTest {
protected:
    // Build comes last because the mesh is made from the sources present when it runs. The wall
    // spans z -12 to 12 on ground reaching 20 either way, which leaves gaps 8 m wide.
    void SetUp() override {
        Slab("Ground", {-20, -20, 20, 20}, 0.0f, kWalkable);
        Wall("Wall", wall);
        NavMesh::Build();
    }
    // Runs frames of 1/60 s, calling `each` after every frame.
    template <class F>
    void Run(float seconds, F each) {
        // Adding 0.5 rounds to the nearest frame count. A plain cast could drop a frame when a
        // product such as 0.1 * 60 lands just under a whole number.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            engine.Step(1.0f / 60.0f);
            each();
        }
    }
    // Kept as a member so that the tests check positions against the same footprint the wall was
    // built from.
    Rect wall{-1, -12, 1, 12};
};

TEST_F(AgentTest, ReachesItsDestinationAroundTheWallAndStopsWithinStoppingDistance) {
    const float stoppingDistances[] = {0.0f, 1.5f, 4.0f};
    int n = 0;
    for (float stop : stoppingDistances) {
        // The starts are at z -4, 0 and 4 and the goals at 3, -1 and -5, so each straight line
        // runs into the wall. n is raised on the next line, after both points have used it.
        const Vector3 start(-8, 0, -4 + 4.0f * n), goal(8, 0, 3 - 4.0f * n);
        NavMeshAgent* a = Agent("Walker" + std::to_string(n++), start);
        a->stoppingDistance = stop;
        ASSERT_TRUE(a->SetDestination(goal));
        EXPECT_TRUE(a->hasPath() || a->pathPending());
        bool crossed = false;
        float travelled = 0.0f;
        Vector3 last = a->transform()->position();
        Run(20.0f, [&] {
            const Vector3 p = a->transform()->position();
            // Latches, so a single frame inside the wall fails the walker even if it comes out
            // again.
            crossed |= wall.Contains(p);
            travelled += Distance(last, p);
            last = p;
        });
        const float left = Distance(a->transform()->position(), goal);
        EXPECT_FALSE(crossed) << "stop " << stop;
        // Proves the detour. For the first walker the straight line is about 17.5 m, while the way
        // round the wall's end is about 29 m.
        EXPECT_GT(travelled, Distance(start, goal) + 5.0f) << "stop " << stop;
        EXPECT_FALSE(a->pathPending());
        // Arriving does not drop the path; code that waits for arrival has to look at
        // remainingDistance instead.
        EXPECT_TRUE(a->hasPath());
        EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
        EXPECT_LE(left, stop + 0.15f) << "stop " << stop;
        EXPECT_GE(left, stop - 0.6f) << "braked to rest near the stopping distance, not at the point";
        EXPECT_LE(a->remainingDistance(), stop + 0.15f);
        EXPECT_LT(Magnitude(a->velocity()), 0.05f);
        a->gameObject()->SetActive(false);  // out of the way of the next walker
    }
}

TEST_F(AgentTest, MovesItsTransformAndFacesWhereItWalks) {
    NavMeshAgent* a = Agent("Walker", Vector3(-8, 0, -16));
    a->SetDestination(Vector3(-8, 0, 16));
    // The route keeps to x = -8, clear of the wall. Two seconds is long enough to reach full speed
    // and too short to start braking for a goal 32 m away.
    Run(2.0f, [] {});
    const Vector3 p = a->transform()->position();
    EXPECT_GT(p.z, -14.0f);
    EXPECT_NEAR(p.x, -8.0f, 0.5f);
    EXPECT_NEAR(p.y, 0.0f, 0.25f);
    // A dot product above 0.95 means facing within about 18 degrees of +Z.
    EXPECT_GT(Dot(a->transform()->forward(), kVec3Forward), 0.95f);
    EXPECT_NEAR(Magnitude(a->velocity()), a->speed, 0.2f);
    EXPECT_NEAR(a->nextPosition().z, p.z, 1e-3f);
}

TEST_F(AgentTest, DoesNotMoveAtTimeScaleZero) {
    NavMeshAgent* a = Agent("Walker", Vector3(-8, 0, 0));
    a->SetDestination(Vector3(-8, 0, 15));
    Run(0.5f, [] {});
    const Vector3 before = a->transform()->position();
    Time::SetTimeScale(0.0f);
    // Frames are still stepped here, so it is the scaled time that holds the agent and not a lack
    // of updates.
    Run(3.0f, [] {});
    // Compared exactly, since a paused agent may not drift at all.
    EXPECT_EQ(a->transform()->position(), before);
    Time::SetTimeScale(1.0f);
    Run(1.0f, [] {});
    EXPECT_GT(a->transform()->position().z, before.z + 2.0f);
}

TEST_F(AgentTest, IsStoppedHaltsAlongThePathAndResumes) {
    NavMeshAgent* a = Agent("Walker", Vector3(-8, 0, -10));
    a->SetDestination(Vector3(-8, 0, 10));
    Run(1.0f, [] {});
    a->SetIsStopped(true);
    Run(2.0f, [] {});  // brakes to rest
    const Vector3 held = a->transform()->position();
    Run(1.0f, [] {});
    EXPECT_LT(Distance(a->transform()->position(), held), 0.01f);
    // The path outlives the stop, which is why clearing the flag is enough to resume without a new
    // SetDestination.
    EXPECT_TRUE(a->hasPath());
    a->SetIsStopped(false);
    Run(10.0f, [] {});
    EXPECT_LT(Distance(a->transform()->position(), Vector3(-8, 0, 10)), 0.2f);
}

TEST_F(AgentTest, ResetPathForgetsTheDestination) {
    NavMeshAgent* a = Agent("Walker", Vector3(-8, 0, -10));
    a->SetDestination(Vector3(-8, 0, 10));
    Run(1.0f, [] {});
    a->ResetPath();
    // Checked before another frame runs, so the reset has to take effect within the call itself.
    EXPECT_FALSE(a->hasPath());
    EXPECT_EQ(a->remainingDistance(), 0.0f);
    // The agent still has speed when its path goes, so it gets time to brake before its resting
    // place is recorded.
    Run(2.0f, [] {});
    const Vector3 held = a->transform()->position();
    Run(1.0f, [] {});
    EXPECT_LT(Distance(a->transform()->position(), held), 0.01f);
    // It set out from z = -10 towards 10, so resting below 0 shows that it gave up the walk.
    EXPECT_LT(held.z, 0.0f);
}

TEST_F(AgentTest, OffTheMeshAgentsAndDestinationsAreRefused) {
    NavMeshAgent* off = Agent("Lost", Vector3(200, 0, 200));
    EXPECT_FALSE(off->isOnNavMesh());
    EXPECT_FALSE(off->SetDestination(Vector3(0, 0, 0)));
    // The refusal is reported in the log as well as by the return value, and the last check of
    // this test requires that it is not logged as an error.
    EXPECT_TRUE(log.Has("not close enough"));

    NavMeshAgent* a = Agent("Walker", Vector3(-8, 0, 0));
    EXPECT_FALSE(a->SetDestination(Vector3(300, 0, 0)));
    EXPECT_FALSE(a->hasPath());
    // A destination on top of the wall snaps down to the ground beside it.
    ASSERT_TRUE(a->SetDestination(Vector3(0, 3, 0)));
    // destination() gives the snapped point, not the one asked for, so compare against it when
    // measuring arrival.
    EXPECT_FALSE(wall.Contains(a->destination()));
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(AgentTest, WarpMovesAtOnceAndKeepsTheDestination) {
    NavMeshAgent* a = Agent("Walker", Vector3(-8, 0, -10));
    a->SetDestination(Vector3(8, 0, -10));
    Run(0.5f, [] {});
    // The point is 1 m above the ground, and the agent is expected on the mesh below it, at a
    // height near 0.
    ASSERT_TRUE(a->Warp(Vector3(7, 1, 10)));
    EXPECT_NEAR(a->transform()->position().x, 7.0f, 0.05f);
    EXPECT_NEAR(a->transform()->position().y, 0.0f, 0.25f);
    Run(8.0f, [] {});
    // No new SetDestination is made after the warp, so the agent must have found a route to the
    // old goal from its new place.
    EXPECT_LT(Distance(a->transform()->position(), Vector3(8, 0, -10)), 0.2f);
    EXPECT_FALSE(a->Warp(Vector3(300, 0, 300)));
}

TEST_F(AgentTest, TransformMovedByGameCodeCarriesTheAgent) {
    NavMeshAgent* a = Agent("Walker", Vector3(-8, 0, -10));
    Run(0.2f, [] {});
    a->transform()->SetPosition(Vector3(10, 0, 5));  // a teleport, as a spawner placing a pooled walker
    Run(0.1f, [] {});
    // nextPosition is the agent's own idea of where it is. It has to follow the transform, or the
    // next walk would begin from the old spot.
    EXPECT_NEAR(a->nextPosition().x, 10.0f, 0.05f);
    EXPECT_TRUE(a->SetDestination(Vector3(10, 0, 12)));
    Run(4.0f, [] {});
    EXPECT_LT(Distance(a->transform()->position(), Vector3(10, 0, 12)), 0.2f);
}

TEST_F(AgentTest, DisabledAgentsLeaveTheCrowdAndRejoinWhereTheyStand) {
    NavMeshAgent* a = Agent("Walker", Vector3(-8, 0, -10));
    a->SetDestination(Vector3(-8, 0, 10));
    Run(1.0f, [] {});
    a->SetEnabled(false);
    EXPECT_FALSE(a->isOnNavMesh());
    const Vector3 held = a->transform()->position();
    Run(1.0f, [] {});
    // Exact equality: once disabled, the agent no longer writes to the transform.
    EXPECT_EQ(a->transform()->position(), held);
    // Moved across the wall while disabled, so rejoining must use the transform and not the place
    // where the agent left.
    a->transform()->SetPosition(Vector3(5, 0, 0));
    a->SetEnabled(true);
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_FALSE(a->hasPath());  // re-enabled agents start without a path
    EXPECT_NEAR(a->nextPosition().x, 5.0f, 0.05f);
}

TEST_F(AgentTest, AreaMaskKeepsAgentsOffOtherAreas) {
    // A road across the east half, bridged by a crossing; the walker may only use pedestrian polygons.
    Slab("WalkA", {4, -20, 8, 20}, 0.15f, kPedestrian);
    // The road fills x 8 to 12 between the two walkways, apart from the crossing at z 10 to 13.
    // That crossing is the one pedestrian link between them.
    Slab("Road", {8, -20, 12, 10}, 0.0f, kRoad);
    Slab("Crossing", {8, 10, 12, 13}, 0.0f, kPedestrian);
    Slab("RoadN", {8, 13, 12, 20}, 0.0f, kRoad);
    Slab("WalkB", {12, -20, 16, 20}, 0.15f, kPedestrian);
    // A second build is needed because the mesh made in SetUp knows nothing of these strips.
    NavMesh::Build();
    NavMeshAgent* a = Agent("Walker", Vector3(6, 0.15f, -5));
    // The mask has one bit per area, so area 3 becomes 8. It is set before SetDestination so that
    // the first path already obeys it.
    a->areaMask = 1 << kPedestrian;
    // The goal is 8 m away straight across the road. By the crossing it is about 34 m, hence the
    // long run that follows.
    ASSERT_TRUE(a->SetDestination(Vector3(14, 0.15f, -5)));
    bool onRoad = false;
    Run(25.0f, [&] {
        NavMeshHit hit;
        const Vector3 p = a->transform()->position();
        // Off the pedestrian polygons means more than a few centimetres from the nearest of them.
        if (NavMesh::SamplePosition(p, hit, 5.0f, 1 << kPedestrian))
            onRoad |= Distance(Vector2(p.x, p.z), Vector2(hit.position.x, hit.position.z)) > 0.05f;
    });
    EXPECT_FALSE(onRoad);
    EXPECT_LT(Distance(a->transform()->position(), Vector3(14, 0.15f, -5)), 0.3f);
}

TEST_F(AgentTest, CrowdGrowsPastItsFirstThousandAgents) {
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 1100; ++i) {
        // A grid of 30 columns 0.6 m apart and rows 1 m apart; i / 30 is meant as whole-number
        // division. The last agent, 1099, stands in row 36 at z = 17.
        const float x = -19.0f + (i % 30) * 0.6f, z = -19.0f + (i / 30) * 1.0f;
        agents.push_back(Agent("A" + std::to_string(i), Vector3(x < -1.5f ? x : x + 3.5f, 0, z)));
    }
    int onMesh = 0;
    for (NavMeshAgent* a : agents) onMesh += a->isOnNavMesh();
    // The exact count matters, because an agent that found no room in the crowd would show up as
    // not on the mesh.
    EXPECT_EQ(onMesh, 1100);
    // The agent added last is the one past the first capacity, so its moving shows that the late
    // ones are simulated too.
    ASSERT_TRUE(agents.back()->SetDestination(Vector3(15, 0, 15)));
    Run(1.0f, [] {});
    EXPECT_GT(Magnitude(agents.back()->velocity()), 0.1f);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(AgentTest, ManyAgentsCrossingPathsKeepApart) {
    // Two lines of walkers swap sides along the west half.
    std::vector<NavMeshAgent*> agents;
    // Both walkers of a pair share one z and swap ends, so they meet head on. The pairs are 4 m
    // apart, from z -14 to 14.
    for (int i = 0; i < 8; ++i) {
        NavMeshAgent* a = Agent("E" + std::to_string(i), Vector3(-18, 0, -14 + i * 4.0f));
        a->SetDestination(Vector3(-4, 0, -14 + i * 4.0f));
        agents.push_back(a);
        NavMeshAgent* b = Agent("W" + std::to_string(i), Vector3(-4, 0, -14 + i * 4.0f));
        b->SetDestination(Vector3(-18, 0, -14 + i * 4.0f));
        agents.push_back(b);
    }
    float closest = 1e9f;
    Run(15.0f, [&] {
        // All 120 pairs are measured after every frame, since walkers could pass through each
        // other between checks made less often.
        for (size_t i = 0; i < agents.size(); ++i)
            for (size_t j = i + 1; j < agents.size(); ++j)
                closest = std::min(closest, Distance(agents[i]->transform()->position(),
                                                     agents[j]->transform()->position()));
    });
    EXPECT_GT(closest, 0.5f);  // radius 0.5 each: avoidance keeps them from passing through each other
    int arrived = 0;
    for (NavMeshAgent* a : agents) arrived += Distance(a->transform()->position(), a->destination()) < 0.5f;
    // All 16 must arrive, so keeping apart by blocking one another does not pass.
    EXPECT_EQ(arrived, 16);
}

}  // namespace
}  // namespace nav_test
