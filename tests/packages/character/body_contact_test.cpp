// The motor's body-contact hook and its ground-check switch: a wall run into is reported once as a first
// touch and then while it lasts, with the wall's normal; with the ground check off the robot is never
// grounded, and back on it finds the floor again.
#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "packages/character/character_setup.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

class BodyContactTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        GameObject* floor = GameObject::Create("Floor");
        floor->transform()->SetPosition(Vector3(0, -0.5f, 0));
        floor->AddComponent<BoxCollider>()->SetSize(Vector3(100, 1, 100));
        wall = GameObject::Create("Wall");
        wall->SetTag("Buildings");
        wall->transform()->SetPosition(Vector3(0, 2, 3));
        wall->AddComponent<BoxCollider>()->SetSize(Vector3(10, 4, 1));
        pkg::CharacterDef def;
        def.withInput = false;
        def.withReviver = false;
        robot = pkg::BuildCharacter(def, Vector3(0, 0.02f, 0));
        robot.motor->onBodyContact += [this](const Collision& c, bool first) {
            if (!c.gameObject() || !c.gameObject()->CompareTag("Buildings")) return;
            ++(first ? firsts : lasting);
            if (!c.contacts.empty()) normal = c.contacts.front().normal;
        };
        engine.RunFor(0.3f, kFrame);
    }
    void TearDown() override { Input::Reset(); }

    Engine engine;
    GameObject* wall = nullptr;
    pkg::CharacterParts robot;
    int firsts = 0, lasting = 0;
    Vector3 normal{0.0f};
};

TEST_F(BodyContactTest, AWallRunIntoIsReportedOnceFirstThenWhileItLasts) {
    EXPECT_EQ(firsts, 0);
    robot.motor->Move(Vector3(0, 0, 1));
    engine.RunFor(1.5f, kFrame);
    EXPECT_EQ(firsts, 1);
    EXPECT_GT(lasting, 10);
    EXPECT_LT(normal.z, -0.9f);  // from the wall towards the robot
}

TEST_F(BodyContactTest, WithTheGroundCheckOffTheRobotIsNeverGrounded) {
    ASSERT_TRUE(robot.motor->isGrounded());
    robot.motor->groundCheck = false;
    engine.RunFor(0.5f, kFrame);
    EXPECT_FALSE(robot.motor->isGrounded());
    robot.motor->groundCheck = true;
    engine.RunFor(0.2f, kFrame);
    EXPECT_TRUE(robot.motor->isGrounded());
}

}  // namespace
