// Wall climbing: the sensors' gap grace, facing and pressing into the wall from this step's contacts (a
// corner stops the press, floors do not count), climbing with the stick, the pull over the top edge that
// leaves the robot upright on the roof with its weight and buttons back, and the drop.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/collision.h"
#include "game/traversal/climbing1.h"
#include "traversal_fixture.h"

namespace {

using namespace traversal_test;
using engine::Vector3;

class ClimbingTest : public TraversalTest {
protected:
    // The robot hanging on the wall of a building `height` high whose face is at z = 20, feet at `y`.
    GameObject* OnTheWall(float height, float y) {
        GameObject* b = Building(20.0f, Vector3(20, height, 20));
        Run(0.1f);
        body->SetUseGravity(false);
        robot.input->IgnoreAllInputExceptCamera(true);
        robot.input->StartCustomAction("RopeFlyingStart");
        body->SetPosition(Vector3(0, y, 19.5f));
        robot.root->transform()->SetPosition(Vector3(0, y, 19.5f));
        climbing->startClimbing = true;
        return b;
    }
    static engine::Collision Contacts(std::vector<Vector3> normals) {
        engine::Collision c;
        for (const Vector3& n : normals) {
            engine::ContactPoint p;
            p.normal = engine::Normalized(n);
            c.contacts.push_back(p);
        }
        return c;
    }
};

TEST_F(ClimbingTest, AGapInTheWallIsBridgedForTheGraceChecks) {
    GameObject* wall = Building(0.6f, Vector3(10, 10, 1));
    sensors->maxNoWallTick = 3;
    bool hasWall = false, toTop = false;
    sensors->CheckWall(hasWall, toTop);
    ASSERT_TRUE(hasWall);
    EXPECT_FALSE(toTop);
    wall->SetActive(false);
    // Three checks without a wall still report one; the fourth does not and starts the count again.
    const bool expected[] = {true, true, true, false, false};
    for (bool e : expected) {
        sensors->CheckWall(hasWall, toTop);
        EXPECT_EQ(hasWall, e);
    }
    EXPECT_EQ(sensors->timer, 0);
    // Only the waist ray hitting: the head is above the edge.
    GameObject* low = Building(0.6f, Vector3(10, 1.2f, 1));
    (void)low;
    sensors->CheckWall(hasWall, toTop);
    EXPECT_FALSE(hasWall);
    EXPECT_TRUE(toTop);
    sensors->disabled = true;
    sensors->CheckWall(hasWall, toTop);
    EXPECT_FALSE(hasWall || toTop);
}

struct ContactCase {
    const char* name;
    std::vector<Vector3> normals;
    bool reverseTurn;
    Vector3 facing;    // expected forward afterwards
    float pressSpeed;  // m/s into the wall
};

class ClimbingContactTest : public ClimbingTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ClimbingContactTest, FacesAndPressesIntoTheWallFromThisStepsContacts) {
    const ContactCase& c = GetParam();
    climbing->startClimbing = true;
    climbing->hasWall = true;
    robot.root->transform()->SetRotation(engine::Euler(0, 90, 0));  // facing +X before the contacts
    body->SetRotation(engine::Euler(0, 90, 0));
    climbing->OnCollisionStay(Contacts(c.normals));
    EXPECT_EQ(climbing->reverseTurn, c.reverseTurn);
    const Vector3 forward = robot.root->transform()->forward();
    EXPECT_GT(engine::Dot(forward, c.facing), 0.99f) << forward.x << " " << forward.y << " " << forward.z;
    climbing->OnAnimatorMove();
    EXPECT_NEAR(engine::Dot(body->velocity(), forward), c.pressSpeed, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Contacts, ClimbingContactTest,
    ::testing::Values(ContactCase{"FlatWall", {{0, 0, -1}}, false, {0, 0, 1}, 3.0f},
                      // 40 degrees apart (dot 0.77): a corner, no pressing.
                      ContactCase{"Corner",
                                  {{0, 0, -1}, {std::sin(0.698f), 0, -std::cos(0.698f)}},
                                  true,
                                  engine::Normalized(Vector3(-std::sin(0.349f), 0, std::cos(0.349f))),
                                  0.0f},
                      // 30 degrees apart (dot 0.87): one wall still.
                      ContactCase{"Bend",
                                  {{0, 0, -1}, {0.5f, 0, -0.866f}},
                                  false,
                                  engine::Normalized(Vector3(-0.5f, 0, 1.866f)),
                                  3.0f},
                      // The floor alone does not turn the robot (it keeps facing +X).
                      ContactCase{"FloorOnly", {{0, 1, 0}}, false, {1, 0, 0}, 3.0f},
                      // A floor contact beside the wall is not added to the wall's normal.
                      ContactCase{"WallThenFloor", {{0, 0, -1}, {0, 1, 0}}, true, {0, 0, 1}, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClimbingTest, ClimbsUpAndPullsOverTheTopOntoTheRoof) {
    OnTheWall(10.0f, 6.0f);
    engine::Input::SetVirtualAxis("Vertical", 1.0f);
    bool sawDrop = false;
    for (int i = 0; i < 300 && climbing->startClimbing; ++i) {
        Step();
        sawDrop = sawDrop || dropButton->activeSelf();
    }
    engine::Input::SetVirtualAxis("Vertical", 0.0f);
    EXPECT_TRUE(sawDrop);
    ASSERT_FALSE(climbing->startClimbing);
    EXPECT_FALSE(climbing->tweening);
    EXPECT_EQ(engine::Stats::Get("traversal.roof_pulls"), 1.0);
    EXPECT_TRUE(body->useGravity());
    EXPECT_TRUE(transformButton->activeSelf());
    EXPECT_TRUE(jumpButton->activeSelf());
    EXPECT_FALSE(dropButton->activeSelf());
    EXPECT_FALSE(robot.input->controlsBlocked());
    EXPECT_GT(robot.root->transform()->up().y, 0.999f);
    // It settles on the roof, over the edge.
    Run(1.5f);
    EXPECT_NEAR(Feet().y, 10.0f, 0.15f);
    EXPECT_GT(Feet().z, 20.0f);
    EXPECT_TRUE(robot.motor->isGrounded());
}

TEST_F(ClimbingTest, TheDropLetsGoOfTheWall) {
    OnTheWall(30.0f, 8.0f);
    Step(3);
    ASSERT_TRUE(dropButton->activeSelf());
    ASSERT_FALSE(transformButton->activeSelf());
    climbing->JumpExitClimbing();
    EXPECT_FALSE(climbing->startClimbing);
    EXPECT_TRUE(body->useGravity());
    EXPECT_TRUE(transformButton->activeSelf());
    Run(2.5f);
    EXPECT_LT(Feet().y, 0.2f);
    // A drop when not climbing does nothing.
    climbing->JumpExitClimbing();
    EXPECT_FALSE(climbing->startClimbing);
}

TEST_F(ClimbingTest, TheTutorialClimbOnlyStopsOnTheDrop) {
    auto* reduced = robot.root->AddComponent<Climbing1>();
    climbing->SetEnabled(false);
    reduced->startClimbing = true;
    body->SetUseGravity(false);
    reduced->JumpExitClimbing();
    EXPECT_FALSE(reduced->startClimbing);
    EXPECT_FALSE(body->useGravity());  // the tutorial puts the robot down itself
}

}  // namespace
