// The robot's orbit camera: behind the target at start, turned by the look axes within its pitch limits,
// pulled in front of a wall between it and the target and eased back out when the wall goes, zoomed in
// while aiming.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "packages/character/shooter_camera.h"
#include "support/test_support.h"

namespace {

using namespace engine;
using pkg::ShooterCamera;

// Each test points an orbit camera at a target at the origin, runs frames and measures where the
// camera ends up. Follow smoothing, shoulder offset and default pitch are set to zero at first, so
// the expected positions can be worked out by hand. Look input, obstacles and aiming are then
// changed one at a time. A change shows in the camera's position only after a frame has been
// stepped, so tests step before they measure.
constexpr float kFrame = 1.0f / 60.0f;

class ShooterCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        target = GameObject::Create("Robot");
        target->transform()->SetPosition(Vector3(0, 0, 0));
        target->transform()->SetRotation(Euler(0, 0, 0));
        GameObject* camObject = GameObject::Create("Camera");
        camObject->SetTag("MainCamera");
        lens = camObject->AddComponent<Camera>();
        cam = camObject->AddComponent<ShooterCamera>();
        cam->followSmoothTime = 0.0f;
        cam->shoulderOffset = 0.0f;
        cam->defaultPitch = 0.0f;
        cam->target = target->transform();
        // Places the camera once, so that each test begins from its resting position.
        engine.Step(kFrame);
    }
    void TearDown() override { Input::Reset(); }

    Vector3 CameraPosition() const { return cam->transform()->position(); }
    // The distance from the pivot to the camera: 3.5 m when nothing is in the way, less when
    // blocked or aiming.
    float ArmLength() const { return Distance(CameraPosition(), cam->pivot()); }

    testing_support::LogCapture log;
    Engine engine;
    GameObject* target = nullptr;
    Camera* lens = nullptr;
    ShooterCamera* cam = nullptr;
};

TEST_F(ShooterCameraTest, StartsBehindTheTargetAtHeadHeight) {
    // The target faces +Z, so the camera sits 3.5 m behind it at z = -3.5, level with the pivot at
    // 1.6 m.
    EXPECT_NEAR(CameraPosition().z, -3.5f, 0.01f);
    EXPECT_NEAR(CameraPosition().y, 1.6f, 0.01f);
    EXPECT_GT(cam->transform()->forward().z, 0.99f);
    EXPECT_FALSE(cam->isBlocked());

    // A target facing +X: SetTarget recentres behind it.
    GameObject* other = GameObject::Create("Other");
    other->transform()->SetRotation(Euler(0, 90, 0));
    cam->SetTarget(other->transform());
    engine.Step(kFrame);
    EXPECT_NEAR(CameraPosition().x, -3.5f, 0.01f);
}

TEST_F(ShooterCameraTest, LookAxesTurnItAndPitchStaysWithinLimits) {
    Input::SetVirtualAxis("Mouse X", 1.0f);
    engine.RunFor(0.5f, kFrame);  // 30 frames x 3 degrees
    // The tolerance is a little over one frame's turn of 3 degrees, so one frame more or less
    // still passes.
    EXPECT_NEAR(cam->yaw(), 90.0f, 3.5f);
    EXPECT_GT(cam->transform()->forward().x, 0.99f);
    EXPECT_NEAR(CameraPosition().x, -3.5f, 0.2f);

    Input::SetVirtualAxis("Mouse X", 0.0f);
    Input::SetVirtualAxis("Mouse Y", -1.0f);  // mouse down: look down, up to the limit
    engine.RunFor(2.0f, kFrame);
    // The axis is held well past the limit, so the pitch must rest on it exactly.
    EXPECT_FLOAT_EQ(cam->pitch(), cam->maxPitch);
    Input::SetVirtualAxis("Mouse Y", 1.0f);
    engine.RunFor(3.0f, kFrame);
    EXPECT_FLOAT_EQ(cam->pitch(), cam->minPitch);

    cam->lookInput = false;
    const float yaw = cam->yaw();
    Input::SetVirtualAxis("Mouse X", 1.0f);
    // 12 frames at 3 degrees would turn it by 36 if look input were still read.
    engine.RunFor(0.2f, kFrame);
    EXPECT_FLOAT_EQ(cam->yaw(), yaw);
}

TEST_F(ShooterCameraTest, WallBetweenTargetAndCameraPullsItInAndItEasesBackOut) {
    GameObject* wall = GameObject::Create("Wall");
    wall->SetLayer(12);
    wall->transform()->SetPosition(Vector3(0, 1.5f, -1.5f));
    // 0.3 m thick around z = -1.5, the wall runs from -1.35 to -1.65 and cuts the 3.5 m arm.
    wall->AddComponent<BoxCollider>()->SetSize(Vector3(6, 4, 0.3f));
    engine.RunFor(0.1f, kFrame);
    EXPECT_TRUE(cam->isBlocked());
    // In front of the wall's near face (z = -1.35), never behind it.
    EXPECT_GT(CameraPosition().z, -1.35f + 0.2f);
    EXPECT_LT(ArmLength(), 1.2f);

    Destroy(wall);
    engine.Step(kFrame);
    engine.Step(kFrame);
    const float justAfter = ArmLength();
    // Two frames after the wall is gone the arm must still be far from its full 3.5 m, which shows
    // that it grows gradually.
    EXPECT_LT(justAfter, 1.6f);  // not at once
    engine.RunFor(1.0f, kFrame);
    EXPECT_FALSE(cam->isBlocked());
    EXPECT_NEAR(ArmLength(), 3.5f, 0.01f);
}

TEST_F(ShooterCameraTest, TheTargetsOwnBodyAndTriggersDoNotPullItIn) {
    auto* capsule = target->AddComponent<CapsuleCollider>();
    capsule->SetCenter(Vector3(0, 0.9f, 0));
    // Kinematic, so gravity does not drag the target down and move the pivot.
    target->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* zone = GameObject::Create("Zone");
    zone->transform()->SetPosition(Vector3(0, 1.5f, -2.0f));
    auto* box = zone->AddComponent<BoxCollider>();
    box->SetSize(Vector3(4, 4, 1));
    // The zone spans z = -2.5 to -1.5, right across the arm, so only its being a trigger lets the
    // camera stay out.
    box->SetIsTrigger(true);
    engine.RunFor(0.2f, kFrame);
    EXPECT_FALSE(cam->isBlocked());
    EXPECT_NEAR(ArmLength(), 3.5f, 0.01f);
}

TEST_F(ShooterCameraTest, GroundBehindALowCameraPullsItIn) {
    GameObject* floor = GameObject::Create("Floor");
    floor->SetLayer(13);
    floor->transform()->SetPosition(Vector3(0, -0.5f, 0));
    floor->AddComponent<BoxCollider>()->SetSize(Vector3(50, 1, 50));
    cam->SetAngles(0.0f, cam->minPitch);  // looking up from below: the arm points into the ground
    engine.RunFor(0.1f, kFrame);
    EXPECT_TRUE(cam->isBlocked());
    EXPECT_GT(CameraPosition().y, 0.2f);
}

TEST_F(ShooterCameraTest, AimingZoomsInAndNarrowsTheView) {
    // Saved before aiming, so the last check compares with the lens's own starting value.
    const float fov = lens->fieldOfView;
    cam->aiming = true;
    engine.RunFor(0.5f, kFrame);
    EXPECT_NEAR(ArmLength(), cam->aimDistance, 0.01f);
    EXPECT_NEAR(lens->fieldOfView, cam->aimFieldOfView, 0.01f);
    cam->aiming = false;
    engine.RunFor(0.5f, kFrame);
    EXPECT_NEAR(lens->fieldOfView, fov, 0.01f);
}

TEST_F(ShooterCameraTest, FollowsAMovingTargetAfterItMoved) {
    cam->followSmoothTime = 0.06f;
    for (int i = 0; i < 60; ++i) {
        // Moved before each step, at 7 m/s; the last pass puts the target at 7 x 60 / 60 = 7 m.
        target->transform()->SetPosition(Vector3(0, 0, 7.0f * (i + 1) * kFrame));
        engine.Step(kFrame);
    }
    // Smoothing lags a little behind a running target, then catches up.
    EXPECT_LT(cam->pivot().z, 7.0f);
    // Together with the check above, this allows a lag of less than one metre.
    EXPECT_GT(cam->pivot().z, 6.0f);
    engine.RunFor(0.5f, kFrame);
    EXPECT_NEAR(cam->pivot().z, 7.0f, 0.01f);
    // The pivot has reached 7 and the arm is 3.5 long, which leaves the camera at 3.5.
    EXPECT_NEAR(CameraPosition().z, 3.5f, 0.02f);
}

}  // namespace
