// PlayerTracker: the camera target stays on the character while on foot and on the vehicle while it drives.
#include "game/player/player_tracker.h"

#include <gtest/gtest.h>

#include "engine/core.h"
#include "packages/character/character_motor.h"
#include "support/test_support.h"

namespace {

using namespace engine;

// Gives each test its own engine, stepped one frame at a time, so that a change of target has to
// show in the very next frame.
class PlayerTrackerTest : public ::testing::Test {
protected:
    testing_support::LogCapture log;
    Engine engine;
};

TEST_F(PlayerTrackerTest, FollowsTheCharacterOrTheVehicleItSitsIn) {
    GameObject* robot = GameObject::Create("Robot");
    robot->AddComponent<pkg::CharacterMotor>();
    // Robot and car stand at different places, so the target's position tells which one is
    // followed.
    robot->transform()->SetPosition(Vector3(1, 0, 2));
    GameObject* car = GameObject::Create("Car");
    car->transform()->SetPosition(Vector3(10, 0, 5));
    // An inactive vehicle counts as not being driven: although it is assigned below, the first
    // step must still pick the robot.
    car->SetActive(false);
    GameObject* camTarget = GameObject::Create("CameraTarget");
    auto* tracker = GameObject::Create("Tracker")->AddComponent<PlayerTracker>();
    tracker->camTarget = camTarget->transform();
    tracker->vehicle = car->transform();

    engine.Step(1.0f / 60.0f);
    // The test never assigns the controller; the tracker has found the motor by itself within that
    // step.
    EXPECT_EQ(tracker->playerController.get(), robot->GetComponent<pkg::CharacterMotor>());
    EXPECT_EQ(camTarget->transform()->position(), Vector3(1, 0, 2));

    car->SetActive(true);  // seated
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(camTarget->transform()->position(), Vector3(10, 0, 5));

    car->SetActive(false);
    tracker->vehicle = nullptr;
    robot->transform()->SetPosition(Vector3(3, 0, 3));
    engine.Step(1.0f / 60.0f);
    // Compared with the robot's actual position after the step, then loosely with the x it was
    // placed at.
    EXPECT_NEAR(Distance(camTarget->transform()->position(), robot->transform()->position()), 0.0f, 1e-5f);
    EXPECT_NEAR(camTarget->transform()->position().x, 3.0f, 1e-3f);
}

}  // namespace
