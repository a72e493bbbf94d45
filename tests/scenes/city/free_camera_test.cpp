// The free camera: flying along its view with the keys, faster with Shift, down and up with Q and E, looking
// with the mouse only while the right button is held and with the right stick at any time, flying while the
// game is paused, F2 taking over the view from the scene's camera and handing it back, and starting to fly
// only in a scene without a player.
#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "scenes/city/free_camera.h"
#include "support/test_support.h"

namespace {

using namespace engine;
using scenes::FreeCamera;
constexpr float kFrame = 1.0f / 60.0f;

class FreeCameraTest : public ::testing::Test {
protected:
    FreeCameraTest() { Input::Reset(); }
    ~FreeCameraTest() override { Input::Reset(); }

    FreeCamera* MakeFreeCamera(Vector3 at = {0, 10, 0}) {
        GameObject* g = GameObject::Create("FreeCamera");
        g->transform()->SetPosition(at);
        return g->AddComponent<FreeCamera>();
    }
    Camera* MakePlayerCamera() {
        GameObject* g = GameObject::Create("PlayerCamera");
        g->SetTag("MainCamera");
        g->transform()->SetPosition({5, 3, -8});
        g->transform()->SetRotation(Euler(10, 30, 0));
        auto* c = g->AddComponent<Camera>();
        c->fieldOfView = 50.0f;
        return c;
    }
    // Holds a key for `seconds` of frames and lets it go.
    void Hold(KeyCode key, float seconds) {
        Input::QueueKey(key, true);
        engine.RunFor(seconds, kFrame);
        Input::QueueKey(key, false);
        engine.Step(kFrame);
    }

    testing_support::LogCapture log;
    Engine engine;
};

TEST_F(FreeCameraTest, FliesAlongItsViewFasterWithShiftAndRisesWithE) {
    FreeCamera* cam = MakeFreeCamera();
    engine.Step(kFrame);  // starts flying: the scene has no player
    ASSERT_TRUE(cam->flying());
    cam->LookAt(Vector3(10, 10, 0));  // facing +X, level
    Transform* t = cam->transform();

    Hold(KeyCode::W, 1.0f);
    const Vector3 walked = t->position() - Vector3(0, 10, 0);
    EXPECT_GT(walked.x, 10.0f);  // most of 20 m/s over a second (the axis eases in)
    EXPECT_LT(walked.x, 21.0f);
    EXPECT_NEAR(walked.z, 0.0f, 1e-3f);
    EXPECT_NEAR(walked.y, 0.0f, 1e-3f);

    engine.RunFor(1.0f, kFrame);  // the axis falls back to rest
    const Vector3 before = t->position();
    Input::QueueKey(KeyCode::LeftShift, true);
    Hold(KeyCode::W, 1.0f);
    Input::QueueKey(KeyCode::LeftShift, false);
    EXPECT_GT((t->position() - before).x, 3.0f * walked.x);

    const float y = t->position().y;
    Hold(KeyCode::E, 0.5f);
    EXPECT_NEAR(t->position().y - y, 10.0f, 0.5f);  // no easing on Q and E
    Hold(KeyCode::Q, 1.0f);
    EXPECT_NEAR(t->position().y - y, -10.0f, 0.8f);
}

TEST_F(FreeCameraTest, LooksWithTheMouseOnlyWhileTheRightButtonIsHeld) {
    FreeCamera* cam = MakeFreeCamera();
    engine.Step(kFrame);
    const float yaw = cam->yaw(), pitch = cam->pitch();

    Input::QueueMouseMotion({100, 0});
    engine.Step(kFrame);
    EXPECT_FLOAT_EQ(cam->yaw(), yaw);  // the bare mouse does not turn it

    Input::QueueMouseButton(1, true);
    Input::QueueMouseMotion({100, 50});  // right and up: 10 and 5 units of the mouse axes
    engine.Step(kFrame);
    EXPECT_NEAR(cam->yaw(), yaw + 20.0f, 1e-3f);
    EXPECT_NEAR(cam->pitch(), pitch - 10.0f, 1e-3f);  // looking up
    Input::QueueMouseMotion({0, -5000});              // far down: stops looking straight down
    engine.Step(kFrame);
    EXPECT_NEAR(cam->pitch(), cam->maxPitch, 1e-3f);
    // The camera's forward follows: down and to the right of where it started.
    EXPECT_LT(cam->transform()->forward().y, -0.99f);
}

TEST_F(FreeCameraTest, TheRightStickTurnsItWithoutTheMouseButton) {
    FreeCamera* cam = MakeFreeCamera();
    engine.Step(kFrame);
    const float yaw = cam->yaw();
    const int pad = Input::NewVirtualSource();
    Input::SetVirtualAxis("Mouse X", 1.0f, pad);
    engine.RunFor(0.5f, kFrame);
    Input::SetVirtualAxis("Mouse X", 0.0f, pad);
    engine.Step(kFrame);
    EXPECT_NEAR(cam->yaw(), yaw + 60.0f, 3.0f);  // 120 degrees a second for half a second
}

TEST_F(FreeCameraTest, FliesWhileTheGameIsPaused) {
    FreeCamera* cam = MakeFreeCamera();
    engine.Step(kFrame);
    Time::SetTimeScale(0.0f);
    const Vector3 before = cam->transform()->position();
    Hold(KeyCode::E, 0.5f);
    EXPECT_GT(cam->transform()->position().y - before.y, 9.0f);
    Time::SetTimeScale(1.0f);
}

TEST_F(FreeCameraTest, F2TakesTheViewFromTheSceneCameraAndGivesItBack) {
    Camera* player = MakePlayerCamera();
    GameObject::Create("Robot")->SetTag("Player");
    FreeCamera* cam = MakeFreeCamera();
    engine.Step(kFrame);
    ASSERT_FALSE(cam->flying());  // the scene has a player and a camera
    EXPECT_EQ(Camera::main(), player);
    EXPECT_EQ(GameObject::FindWithTag("MainCamera"), player->gameObject());

    Hold(KeyCode::F2, kFrame);
    ASSERT_TRUE(cam->flying());
    Camera* own = cam->GetComponent<Camera>();
    EXPECT_EQ(Camera::main(), own);
    EXPECT_EQ(cam->tag(), "MainCamera");
    EXPECT_FALSE(player->enabled());
    // It starts where the scene camera was, looking the same way, with its lens.
    EXPECT_LT(Distance(cam->transform()->position(), Vector3(5, 3, -8)), 1e-3f);
    EXPECT_NEAR(cam->yaw(), 30.0f, 1e-2f);
    EXPECT_NEAR(cam->pitch(), 10.0f, 1e-2f);
    EXPECT_FLOAT_EQ(own->fieldOfView, 50.0f);

    Hold(KeyCode::F2, kFrame);
    EXPECT_FALSE(cam->flying());
    EXPECT_TRUE(player->enabled());
    EXPECT_FALSE(own->enabled());
    EXPECT_EQ(cam->tag(), "Untagged");
    EXPECT_EQ(Camera::main(), player);
}

TEST_F(FreeCameraTest, WithoutAnotherCameraItKeepsFlying) {
    FreeCamera* cam = MakeFreeCamera();
    engine.Step(kFrame);
    ASSERT_TRUE(cam->flying());
    Hold(KeyCode::F2, kFrame);
    EXPECT_TRUE(cam->flying());
    EXPECT_TRUE(log.Has("no other camera"));
    EXPECT_EQ(Camera::main(), cam->GetComponent<Camera>());
}

}  // namespace
