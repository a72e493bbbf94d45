// The robot's rope: the horizontal reach of the aim and the live button, the flight to a building (the line
// held at the hit point, the robot aimed 1 m lower, arrival on the wall into climbing), the flight clock, a
// post touched on the way (cancel: gravity and the transform button back), an obstacle at take-off, the
// pulls of what the rope catches (traffic car, pedestrian, enemy; a police car only caught), the pull's
// scale and a miss.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/city/destroyable_pedestrian.h"
#include "traversal_fixture.h"

namespace {

using namespace traversal_test;
using engine::Vector3;
using State = RopeManager::RopeShootState;

// Records the rope's message to an enemy.
class RopeVictim : public engine::Component {
public:
    int ropeDeaths = 0;
    void OnRopeDeath() { ++ropeDeaths; }
};
REFLECT(RopeVictim, OP(OnRopeDeath))

class RopeManagerTest : public TraversalTest {};

TEST_F(RopeManagerTest, ForceScaleGrowsThenFallsOffWithDistance) {
    const struct {
        float distance, scale;
    } cases[] = {{10.0f, 8.0f}, {50.0f, 24.0f}, {100.0f, -1.0f}, {20.0f, 15.0f}};
    for (const auto& c : cases) EXPECT_NEAR(manager->ForceScale(c.distance), c.scale, 1e-4f) << c.distance;
}

TEST_F(RopeManagerTest, TheReachIsHorizontalSoAHighBuildingFarOutIsInReach) {
    // 100 out and 60 up: the ray is about 117 long.
    EXPECT_NEAR(manager->AimLength(engine::Normalized(Vector3(0, 60, 100))), 116.62f, 0.05f);
    EXPECT_NEAR(manager->AimLength(Vector3(0, 0, 1)), 100.0f, 1e-3f);
    // The camera stands 3 m behind the robot: a wall 96 m out is 99 m from it.
    Building(96.0f, Vector3(30, 80, 10));
    AimAt(Vector3(0, 60, 96));
    Step(2);
    EXPECT_TRUE(liveButton->activeSelf());
    EXPECT_FALSE(dimButton->activeSelf());
    // Beyond the reach the dimmed button shows.
    AimAt(Vector3(60, 0.5f, 200));
    Step(2);
    EXPECT_FALSE(liveButton->activeSelf());
    EXPECT_TRUE(dimButton->activeSelf());
}

TEST_F(RopeManagerTest, FliesToTheWallWithTheRopeHeldAtTheHitAndStartsClimbing) {
    Building(20.0f, Vector3(20, 30, 20));
    AimAt(Vector3(0, 10, 20));
    Step(2);
    ASSERT_TRUE(liveButton->activeSelf());
    PressRope();
    ASSERT_EQ(manager->ropeState, State::FlyStarting);
    const Vector3 hit = rope->staticTarget;
    EXPECT_NEAR(hit.z, 20.0f, 1e-3f);
    EXPECT_NEAR(manager->target.point.y, hit.y - 1.0f, 1e-4f);
    EXPECT_FALSE(body->useGravity());
    EXPECT_FALSE(transformButton->activeSelf());
    EXPECT_FALSE(liveButton->activeSelf());

    Run(0.45f);
    ASSERT_EQ(manager->ropeState, State::Flying);
    EXPECT_TRUE(RopeManager::isFlying);
    EXPECT_EQ(engine::Stats::Get("traversal.flights"), 1.0);
    for (int i = 0; i < 240 && manager->ropeState == State::Flying; ++i) {
        Step();
        if (manager->ropeState == State::Flying) {
            EXPECT_LT(engine::Distance(rope->target(), hit), 1e-4f);
            EXPECT_FALSE(robot.motor->isGrounded());
        }
    }
    ASSERT_EQ(manager->ropeState, State::Default);
    EXPECT_FALSE(RopeManager::isFlying);
    EXPECT_FALSE(manager->ropeIsActive);
    EXPECT_TRUE(climbing->startClimbing);
    EXPECT_FALSE(rope->RopeEnabled());
    // On the wall half a metre out, feet a metre below the hit, facing it; weightless, buttons still hidden.
    EXPECT_NEAR(Feet().z, 19.5f, 0.1f);
    EXPECT_NEAR(Feet().y, hit.y - 1.0f, 0.3f);
    EXPECT_GT(robot.root->transform()->forward().z, 0.99f);
    EXPECT_FALSE(body->useGravity());
    EXPECT_FALSE(transformButton->activeSelf());
    Step(2);
    EXPECT_EQ(engine::Stats::Get("traversal.climbs"), 1.0);
    EXPECT_TRUE(dropButton->activeSelf());
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(RopeManagerTest, TheFlightClockPassesOneAfterAboutFiftyFrames) {
    Building(90.0f, Vector3(40, 80, 10));
    AimAt(Vector3(0, 40, 90));
    Step(2);
    PressRope();
    Run(0.42f);
    ASSERT_EQ(manager->ropeState, State::Flying);
    int frames = 0;
    float speedBefore = 0.0f;
    while (manager->ropeFlyTime <= 1.0f && frames < 100) {
        speedBefore = engine::Magnitude(manager->velocity);
        Step();
        ++frames;
    }
    EXPECT_NEAR(frames, 50, 1);
    // From then on the pull grows with the clock.
    Step(20);
    EXPECT_GT(engine::Magnitude(manager->velocity), speedBefore * 1.3f);
}

TEST_F(RopeManagerTest, APostTouchedInFlightCancelsAndTheRobotFalls) {
    Building(30.0f, Vector3(20, 30, 20));
    // Beside the line of flight: the aim and the take-off check pass it, the robot's shoulder does not.
    GameObject* post = GameObject::Create("LampPost");
    post->transform()->SetPosition(Vector3(0.45f, 3.0f, 10.0f));
    post->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.3f, 6.0f, 0.3f));
    AimAt(Vector3(0, 10, 30));
    Step(2);
    PressRope();
    Run(0.45f);
    ASSERT_EQ(manager->ropeState, State::Flying);
    Run(1.5f);
    EXPECT_EQ(manager->ropeState, State::Default);
    EXPECT_FALSE(climbing->startClimbing);
    EXPECT_FALSE(RopeManager::isFlying);
    EXPECT_TRUE(transformButton->activeSelf());
    EXPECT_TRUE(body->useGravity());
    EXPECT_FALSE(rope->RopeEnabled());
    EXPECT_FALSE(robot.input->controlsBlocked());
    Run(2.0f);
    EXPECT_TRUE(robot.motor->isGrounded());
    EXPECT_LT(Feet().y, 0.2f);
}

TEST_F(RopeManagerTest, SomethingInTheWayAtTakeOffLetsTheRopeGo) {
    Building(30.0f, Vector3(20, 30, 20));
    // A post right on the line from the chest to the hit point (the rope's aim does not see its layer).
    GameObject* post = GameObject::Create("Post");
    post->transform()->SetPosition(Vector3(0.0f, 1.5f, 1.5f));
    post->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.6f, 3.0f, 0.2f));
    AimAt(Vector3(0, 3, 30));
    Step(2);
    PressRope();
    ASSERT_EQ(manager->ropeState, State::FlyStarting);
    EXPECT_TRUE(manager->hasWall);
    Run(0.6f);
    EXPECT_EQ(manager->ropeState, State::Default);
    EXPECT_EQ(engine::Stats::Get("traversal.flights"), 0.0);
    EXPECT_TRUE(body->useGravity());
    EXPECT_LT(engine::Magnitude(Feet()), 0.3f);
    EXPECT_FALSE(robot.input->controlsBlocked());
}

TEST_F(RopeManagerTest, PutAwayMidFlightOrOnTheWallTheRobotComesBackStandingWithItsWeight) {
    Building(20.0f, Vector3(20, 30, 20));
    AimAt(Vector3(0, 10, 20));
    Step(2);
    PressRope();
    Run(0.5f);
    ASSERT_EQ(manager->ropeState, State::Flying);
    robot.root->SetActive(false);  // a change of form
    EXPECT_FALSE(RopeManager::isFlying);
    EXPECT_EQ(manager->ropeState, State::Default);
    EXPECT_TRUE(body->useGravity());
    EXPECT_FALSE(robot.input->controlsBlocked());
    robot.root->SetActive(true);
    Run(2.0f);
    EXPECT_TRUE(robot.motor->isGrounded());

    // Again, this time put away while climbing.
    AimAt(Vector3(Feet().x, 10, 20));
    Run(1.2f);
    PressRope();
    Run(3.0f);
    ASSERT_TRUE(climbing->startClimbing);
    robot.root->SetActive(false);
    EXPECT_FALSE(climbing->startClimbing);
    EXPECT_TRUE(body->useGravity());
    EXPECT_TRUE(transformButton->activeSelf());
    robot.root->SetActive(true);
    EXPECT_FALSE(robot.input->controlsBlocked());
}

struct CatchCase {
    const char* name;
    const char* tag;
    bool pedestrian;  // carries a DestroyablePedestrian
    int layer;
    float raise;  // metres the rope holds above the stored point
    int points;
    const char* popup;  // "" none
    bool pulled;
};

class RopeCatchTest : public RopeManagerTest, public ::testing::WithParamInterface<CatchCase> {};

TEST_P(RopeCatchTest, CatchesThenPullsByTag) {
    const CatchCase c = GetParam();
    GameObject* victim = Movable(c.tag, c.layer, Vector3(0, 0, 12));
    auto* ears = victim->AddComponent<RopeVictim>();
    DestroyablePedestrian* pedestrian =
        c.pedestrian ? victim->AddComponent<DestroyablePedestrian>() : nullptr;
    // Aim at the roof of the box.
    AimAt(Vector3(0, 1.5f, 12));
    Step(2);
    ASSERT_TRUE(liveButton->activeSelf());
    PressRope();
    ASSERT_EQ(manager->ropeState, State::DragStarting);
    const Vector3 stored = manager->target.point;
    EXPECT_NEAR(stored.y, 0.5f, 0.05f);  // the roof at 1.5, stored 1 lower
    const Vector3 expected = stored - victim->transform()->position() + Vector3(0, c.raise, 0);
    EXPECT_LT(engine::Distance(manager->movingTargetOffset, expected), 1e-3f);
    EXPECT_LT(engine::Distance(rope->offset, expected), 1e-3f);
    EXPECT_TRUE(robot.input->controlsBlocked());

    Run(0.4f);
    EXPECT_EQ(level->points, 0);
    Run(0.2f);
    EXPECT_EQ(manager->ropeState, State::Default);
    EXPECT_TRUE(rope->state == Rope::State::dragDecreasing || rope->state == Rope::State::disabled);
    EXPECT_EQ(level->points, c.points);
    const auto texts = Popups();
    if (*c.popup) {
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], c.popup);
    } else {
        EXPECT_TRUE(texts.empty());
    }
    const Vector3 v = victim->GetComponent<engine::Rigidbody>()->velocity();
    if (c.pulled) {
        EXPECT_LT(v.z, -3.0f);  // towards the robot
        EXPECT_GT(v.y, 2.0f);   // and up
        EXPECT_EQ(engine::Stats::Get("traversal.drags"), 1.0);
    } else {
        EXPECT_LT(engine::Magnitude(v), 0.5f);
        EXPECT_EQ(engine::Stats::Get("traversal.drags"), 0.0);
    }
    EXPECT_EQ(ears->ropeDeaths, std::string(c.tag) == "Enemy" ? 1 : 0);
    if (pedestrian) {
        EXPECT_TRUE(pedestrian->isKilled);
        EXPECT_EQ(level->violence, 1);  // the rope's kill is the ordinary death
    }
    EXPECT_FALSE(robot.input->controlsBlocked());
}

INSTANTIATE_TEST_SUITE_P(Tags, RopeCatchTest,
                         ::testing::Values(CatchCase{"TrafficCar", "TrafficCar", false, 9, 2.0f, 10, "10+",
                                                     true},
                                           CatchCase{"Police", "Police", false, 9, 2.0f, 0, "", false},
                                           CatchCase{"Pedestrian", "NPC", true, 10, 1.0f, 20, "20+", true},
                                           // Tagged as one but no pedestrian: caught, no pull, no points.
                                           CatchCase{"NotAPedestrian", "NPC", false, 10, 1.0f, 0, "", false},
                                           CatchCase{"Enemy", "Enemy", false, 11, 1.0f, 0, "", true},
                                           CatchCase{"Untagged", "Untagged", false, 11, 0.0f, 0, "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RopeManagerTest, AMissReachesOutComesBackAndTheAimReturns) {
    AimAt(Vector3(0, 40, 30));  // the sky
    Step(2);
    EXPECT_FALSE(liveButton->activeSelf());
    PressRope();
    EXPECT_EQ(manager->ropeState, State::Default);
    EXPECT_FALSE(manager->ropeIsActive);
    EXPECT_TRUE(rope->RopeEnabled());
    EXPECT_TRUE(rope->failShoot);
    EXPECT_FALSE(robot.input->controlsBlocked());
    Run(1.0f);
    EXPECT_FALSE(rope->RopeEnabled());
    EXPECT_TRUE(dimButton->activeSelf());
}

TEST_F(RopeManagerTest, PressesInsideTheCoolDownAreNotCounted) {
    AimAt(Vector3(0, 40, 30));
    Step(2);
    PressRope();
    ASSERT_TRUE(rope->RopeEnabled());
    Building(20.0f, Vector3(20, 30, 20));
    AimAt(Vector3(0, 10, 20));
    Run(0.5f);
    PressRope();  // 0.5 s after the miss: too soon
    EXPECT_EQ(manager->ropeState, State::Default);
    Run(0.6f);
    PressRope();
    EXPECT_EQ(manager->ropeState, State::FlyStarting);
}

}  // namespace
