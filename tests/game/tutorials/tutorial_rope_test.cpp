// The tutorial's own rope and climbing: aimed at a police car, an enemy or anything untagged the rope shoots
// nothing and stays armed, and the next press at a building flies and hands the robot to the tutorial
// climbing; a traffic car and a pedestrian are caught at the stored point itself and pulled (the pedestrian
// lifted five times harder than it is pulled) with a floating text and no points; the climbing's drop and
// its pull over the top give the robot its weight and controls back without the upright turn or any button.
#include <gtest/gtest.h>

#include <string>

#include "../traversal/traversal_fixture.h"
#include "game/city/destroyable_pedestrian.h"
#include "game/traversal/rope_pull.h"
#include "game/tutorials/tutorial_climbing.h"
#include "game/tutorials/tutorial_rope.h"

namespace {

using namespace traversal_test;
using engine::Vector3;
using State = TutorialRope::RopeShootState;

// The traversal yard with the game's rope, climbing and web put away and the tutorial's in their place.
class TutorialRopeTest : public TraversalTest {
protected:
    void SetUp() override {
        TraversalTest::SetUp();
        manager->SetEnabled(false);
        web->SetEnabled(false);
        climbing->SetEnabled(false);
        tutorialClimbing = robot.root->AddComponent<TutorialClimbing>();
        tutorialClimbing->climbingSensors = sensors;
        tutorialClimbing->climbSpeed = 2.0f;
        tutorialRope = robot.root->AddComponent<TutorialRope>();
        tutorialRope->kivoCamera = camera;
        tutorialRope->rope = rope;
        Step(2);
    }
    void TearDown() override {
        TutorialRope::isFlying = false;
        TraversalTest::TearDown();
    }
    // Presses "Rope" once the cool-down of the last rope move has passed.
    void PressAfterCooldown() {
        Run(tutorialRope->cooldownTime + 0.1f);
        PressRope();
    }

    TutorialClimbing* tutorialClimbing = nullptr;
    TutorialRope* tutorialRope = nullptr;
};

TEST_F(TutorialRopeTest, ItFindsTheScenesClimbingAndCharacterInput) {
    EXPECT_EQ(tutorialRope->climbing.get(), tutorialClimbing);
    EXPECT_EQ(tutorialRope->TP_Input.get(), robot.input);
    EXPECT_EQ(tutorialClimbing->TP_Input.get(), robot.input);
    EXPECT_EQ(tutorialRope->ropeState, State::Default);
}

TEST_F(TutorialRopeTest, WhatItLeavesAloneKeepsTheRopeArmedAndTheNextPressAtABuildingFlies) {
    Building(30.0f, Vector3(20, 30, 10));
    for (const char* tag : {"Police", "Enemy", "Untagged"}) {
        SCOPED_TRACE(tag);
        GameObject* blocker = Movable(tag, 11, Vector3(0, 0, 12));
        AimAt(Vector3(0, 1.0f, 12));
        PressAfterCooldown();
        EXPECT_EQ(tutorialRope->ropeState, State::Default);
        EXPECT_TRUE(tutorialRope->ropeIsActive) << "armed";
        EXPECT_FALSE(rope->RopeEnabled()) << "nothing shot";
        EXPECT_FALSE(robot.input->controlsBlocked());
        Run(0.6f);
        EXPECT_LT(engine::Magnitude(blocker->GetComponent<engine::Rigidbody>()->velocity()), 0.5f)
            << "not pulled";
        engine::Destroy(blocker);
        Step();
    }
    // Armed: the next press shoots at once, without waiting for a cool-down.
    AimAt(Vector3(0, 8.0f, 30));
    PressRope();
    ASSERT_EQ(tutorialRope->ropeState, State::FlyStarting);
    EXPECT_TRUE(rope->RopeEnabled());
    EXPECT_TRUE(robot.input->controlsBlocked());
    Run(tutorialRope->flyStartDelay + 0.1f);
    EXPECT_EQ(tutorialRope->ropeState, State::Flying);
    EXPECT_TRUE(TutorialRope::isFlying);
    for (float t = 0.0f; t < 6.0f && !tutorialClimbing->startClimbing; t += kFrame) Step();
    ASSERT_TRUE(tutorialClimbing->startClimbing) << "arrived on the wall";
    EXPECT_FALSE(TutorialRope::isFlying);
    EXPECT_FALSE(tutorialRope->ropeIsActive);
    EXPECT_NEAR(Feet().z, 29.5f, 0.6f);
    EXPECT_FALSE(climbing->startClimbing) << "the game's climbing stays out of it";
}

struct PullCase {
    const char* name;
    const char* tag;
    int layer;
    bool pedestrian;
    float directionMultiplier, upMultiplier;
    const char* popup;
};

class TutorialPullTest : public TutorialRopeTest, public ::testing::WithParamInterface<PullCase> {};

TEST_P(TutorialPullTest, CaughtAtTheStoredPointAndPulledWithAFloatingTextOnly) {
    const PullCase c = GetParam();
    GameObject* victim = Movable(c.tag, c.layer, Vector3(0, 0, 12), Vector3(1.0f, 1.8f, 1.0f));
    victim->GetComponent<engine::Rigidbody>()->SetMass(80.0f);
    if (c.pedestrian) victim->AddComponent<DestroyablePedestrian>();
    AimAt(Vector3(0, 1.8f, 12));  // its top
    PressRope();
    ASSERT_EQ(tutorialRope->ropeState, State::DragStarting);
    const Vector3 stored = tutorialRope->target.point;
    EXPECT_NEAR(stored.y, 0.8f, 0.05f);  // the top at 1.8, stored 1 lower
    // Held at the stored point itself: no raise for a car or a person.
    const Vector3 expected = stored - victim->transform()->position();
    EXPECT_LT(engine::Distance(tutorialRope->movingTargetOffset, expected), 1e-3f);
    EXPECT_LT(engine::Distance(rope->offset, expected), 1e-3f);

    // The pull as it will be measured: from the robot's body to the stored point.
    const Vector3 from = body->position();
    const Vector3 d = engine::Normalized(stored - from);
    const float s = RopeForceScale(engine::Distance(stored, from));
    const Vector3 pull = engine::kVec3Up * (tutorialRope->dragVerticalSpeedComponent * c.upMultiplier) -
                         d * (s * c.directionMultiplier);
    for (float t = 0.0f; t < 1.0f && tutorialRope->ropeState == State::DragStarting; t += kFrame) Step();
    ASSERT_EQ(tutorialRope->ropeState, State::Default);
    const Vector3 v = victim->GetComponent<engine::Rigidbody>()->velocity();
    EXPECT_NEAR(v.z, pull.z, 0.3f);
    EXPECT_NEAR(v.y, pull.y, 0.5f);  // a physics step of gravity at most
    EXPECT_EQ(level->points, 0) << "the tutorial gives no points";
    const auto texts = Popups();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], c.popup);
    EXPECT_FALSE(robot.input->controlsBlocked());
    EXPECT_EQ(engine::Stats::Get("traversal.drags"), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Tags, TutorialPullTest,
                         ::testing::Values(PullCase{"TrafficCar", "TrafficCar", 9, false, 1.5f, 1.0f, "10+"},
                                           // Lifted five times harder than it is pulled.
                                           PullCase{"Pedestrian", "NPC", 10, true, 1.5f, 5.0f, "20+"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialRopeTest, APersonWithoutThePedestrianPartsIsCaughtButNotPulled) {
    GameObject* victim = Movable("NPC", 10, Vector3(0, 0, 12), Vector3(1.0f, 1.8f, 1.0f));
    AimAt(Vector3(0, 1.8f, 12));
    PressRope();
    ASSERT_EQ(tutorialRope->ropeState, State::DragStarting);
    Run(tutorialRope->dragDelay + 0.2f);
    EXPECT_EQ(tutorialRope->ropeState, State::Default);
    EXPECT_LT(engine::Magnitude(victim->GetComponent<engine::Rigidbody>()->velocity()), 0.5f);
    EXPECT_TRUE(Popups().empty());
    EXPECT_FALSE(robot.input->controlsBlocked());
}

// The end of a tutorial climb, by the drop and by the pull over the top: weight and controls come back and
// the robot is not stood upright (the game's climbing would), where Climbing1's drop only lets go.
TEST_F(TutorialRopeTest, TheClimbsEndGivesTheWeightAndControlsBackWithoutTurningUpright) {
    Building(20.0f, Vector3(20, 10, 20));
    for (const bool overTheTop : {false, true}) {
        SCOPED_TRACE(overTheTop ? "over the top" : "drop");
        Run(0.1f);
        const Vector3 at(0, overTheTop ? 6.0f : 3.0f, 19.5f);
        const engine::Quaternion leaning = engine::Euler(20.0f, 0.0f, 0.0f);
        body->SetUseGravity(false);
        body->SetPosition(at);
        body->SetRotation(leaning);
        robot.root->transform()->SetPositionAndRotation(at, leaning);
        robot.input->IgnoreAllInputExceptCamera(true);
        robot.input->StartCustomAction("RopeFlyingStart");
        robot.input->SetFistMode(false);
        tutorialClimbing->startClimbing = true;
        Step();
        if (overTheTop) {
            engine::Input::SetVirtualAxis("Vertical", 1.0f);
            for (int i = 0; i < 300 && tutorialClimbing->startClimbing; ++i) Step();
            engine::Input::SetVirtualAxis("Vertical", 0.0f);
            EXPECT_EQ(engine::Stats::Get("traversal.roof_pulls"), 1.0);
        } else {
            tutorialClimbing->JumpExitClimbing();
            EXPECT_GT(std::fabs(robot.root->transform()->eulerAngles().x), 5.0f) << "not stood upright";
        }
        EXPECT_FALSE(tutorialClimbing->startClimbing);
        EXPECT_TRUE(body->useGravity());
        EXPECT_FALSE(robot.input->controlsBlocked());
        EXPECT_TRUE(robot.input->fistMode());
        Run(2.0f);  // down to the floor, or onto the roof
    }
    // A drop while not climbing does nothing.
    robot.input->IgnoreAllInputExceptCamera(true);
    tutorialClimbing->JumpExitClimbing();
    EXPECT_TRUE(robot.input->controlsBlocked());
    robot.input->IgnoreAllInputExceptCamera(false);
}

}  // namespace
