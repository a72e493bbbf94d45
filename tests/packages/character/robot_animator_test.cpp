// The robot's animator under the character input: locomotion, jump, punch and custom-action states follow
// what the robot does, and none of the names the input and the game use are missing from the controller.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/core.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "packages/character/character_setup.h"
#include "packages/character/robot_animator.h"
#include "support/test_support.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

// Stands in for the game's web thrower: the throw animation calls it at the release.
class ReleaseCounter : public Component {
public:
    int releases = 0;
    void ThrowRopeHere() { ++releases; }
};
REFLECT(ReleaseCounter, FIELD(releases), OP(ThrowRopeHere))

class RobotAnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        GameObject* floor = GameObject::Create("Floor");
        floor->transform()->SetPosition(Vector3(0, -0.5f, 0));
        floor->AddComponent<BoxCollider>()->SetSize(Vector3(200, 1, 200));
        GameObject* cam = GameObject::Create("Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
        robot = pkg::BuildCharacter(pkg::CharacterDef{}, Vector3(0, 0.02f, 0));
        animator = robot.root->AddComponent<Animator>();
        animator->SetController(pkg::MakeRobotAnimatorController());
        engine.RunFor(0.3f, kFrame);
    }
    void TearDown() override { Input::Reset(); }
    std::string State() const { return animator->GetCurrentAnimatorStateInfo(0).name; }
    // Runs until the state is `name` (or `seconds` pass); true when it got there.
    bool ReachesState(const std::string& name, float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            if (State() == name) return true;
            engine.Step(kFrame);
        }
        return State() == name;
    }

    testing_support::LogCapture log;
    Engine engine;
    pkg::CharacterParts robot;
    Animator* animator = nullptr;
};

TEST_F(RobotAnimatorTest, LocomotionJumpAndPunchStatesFollowTheRobot) {
    EXPECT_EQ(State(), "Idle");
    Input::SetVirtualAxis("Vertical", 0.4f);
    EXPECT_TRUE(ReachesState("Walk", 1.0f));
    Input::SetVirtualAxis("Vertical", 1.0f);
    EXPECT_TRUE(ReachesState("Run", 1.0f));
    EXPECT_GT(animator->GetFloat("Speed"), 6.0f);
    EXPECT_TRUE(animator->GetBool("Sprint"));
    Input::SetVirtualAxis("Vertical", 0.0f);
    EXPECT_TRUE(ReachesState("Idle", 1.0f));

    Input::PressButtonOnce("Jump");
    EXPECT_TRUE(ReachesState("Jump", 0.3f));
    EXPECT_TRUE(ReachesState("Idle", 2.0f));
    EXPECT_TRUE(animator->GetBool("Grounded"));

    Input::PressButtonOnce("StrongPunch");
    EXPECT_TRUE(ReachesState("StrongPunch", 0.3f));
    EXPECT_TRUE(ReachesState("Idle", 1.5f));
    EXPECT_FALSE(log.Has("Animator on"));
}

TEST_F(RobotAnimatorTest, CustomActionsPlayTheirStateAndFadeHomeWhenFinished) {
    robot.input->StartCustomAction("RopeFlyingStart");
    EXPECT_TRUE(ReachesState("RopeFlyingStart", 0.5f));
    EXPECT_TRUE(animator->GetBool("CustomAction"));
    engine.RunFor(1.0f, kFrame);
    EXPECT_EQ(State(), "RopeFlyingStart");  // held by the action, not by time
    robot.input->FinishCustomAction();
    EXPECT_TRUE(ReachesState("Idle", 0.5f));
    EXPECT_FALSE(animator->GetBool("CustomAction"));

    // An action without a state of its name only raises the flag.
    robot.input->StartCustomAction("WebTrigger");
    engine.RunFor(0.2f, kFrame);
    EXPECT_EQ(State(), "Idle");
    robot.input->FinishCustomAction();
    EXPECT_FALSE(log.Has("Animator on"));
}

TEST_F(RobotAnimatorTest, TheThrowStateSendsItsReleaseMessageOnce) {
    auto* web = robot.root->AddComponent<ReleaseCounter>();
    animator->SetTrigger("ThrowRopeHere");
    EXPECT_TRUE(ReachesState("ThrowRopeHere", 0.3f));
    EXPECT_TRUE(ReachesState("Idle", 1.5f));
    EXPECT_EQ(web->releases, 1);
}

}  // namespace
