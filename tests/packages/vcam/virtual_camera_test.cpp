// The virtual-camera kit: the live shot is the enabled one of highest priority; the first shot is a cut,
// a change of shot blends over blendSeconds and lands exactly on the new shot; turning a shot off hands
// back to the next; an orbit turns with the installed axis source and keeps its pitch within limits.
#include "packages/vcam/virtual_camera.h"

#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/render/camera.h"

namespace pkg {
namespace {

using engine::GameObject;
using engine::Vector3;
constexpr float kFrame = 1.0f / 60.0f;

class VirtualCameraTest : public ::testing::Test {
protected:
    VirtualCameraTest() {
        GameObject* cam = GameObject::Create("Main Camera");
        camera = cam->AddComponent<engine::Camera>();
        brain = cam->AddComponent<CameraBrain>();
        brain->blendSeconds = 1.0f;
    }
    ~VirtualCameraTest() override { CameraAxes::SetSource({}); }
    VirtualCamera* Shot(const char* name, Vector3 at, int priority, float fov = 60.0f) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(at);
        auto* v = g->AddComponent<VirtualCamera>();
        v->priority = priority;
        v->fieldOfView = fov;
        return v;
    }
    Vector3 CameraAt() const { return camera->transform()->position(); }

    engine::Engine engine;
    engine::Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(VirtualCameraTest, TheHighestPriorityShotIsLiveAndAChangeBlendsOntoIt) {
    VirtualCamera* wide = Shot("Wide", Vector3(0, 10, -20), 10, 60.0f);
    VirtualCamera* close = Shot("Close", Vector3(4, 2, -4), 5, 40.0f);
    engine.Step(kFrame);
    EXPECT_EQ(brain->live(), wide);
    EXPECT_NEAR(engine::Distance(CameraAt(), Vector3(0, 10, -20)), 0.0f, 1e-4f) << "the first shot is a cut";

    close->priority = 20;
    engine.RunFor(0.5f, kFrame);
    EXPECT_EQ(brain->live(), close);
    EXPECT_TRUE(brain->blending());
    const float half = engine::Distance(CameraAt(), Vector3(4, 2, -4));
    EXPECT_GT(half, 1.0f);
    EXPECT_LT(half, engine::Distance(Vector3(0, 10, -20), Vector3(4, 2, -4)) - 1.0f);
    engine.RunFor(0.6f, kFrame);
    EXPECT_FALSE(brain->blending());
    EXPECT_NEAR(engine::Distance(CameraAt(), Vector3(4, 2, -4)), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);

    close->gameObject()->SetActive(false);
    engine.RunFor(1.2f, kFrame);
    EXPECT_EQ(brain->live(), wide) << "back to the next shot when the live one goes";
    EXPECT_NEAR(engine::Distance(CameraAt(), Vector3(0, 10, -20)), 0.0f, 1e-4f);
}

TEST_F(VirtualCameraTest, AnOrbitTurnsWithTheInstalledAxesAndKeepsItsPitch) {
    GameObject* hero = GameObject::Create("Hero");
    VirtualCamera* orbit = Shot("Orbit", Vector3(0), 10);
    orbit->follow = hero->transform();
    orbit->distance = 5.0f;
    float x = 0.5f, y = 0.0f;
    CameraAxes::SetSource([&](const std::string& axis) { return axis == "Mouse X" ? x : y; });
    engine.RunFor(1.0f, kFrame);
    EXPECT_NEAR(orbit->yaw, 0.5f * orbit->degreesPerUnit, 3.0f);
    EXPECT_NEAR(engine::Distance(CameraAt(), hero->transform()->position() + Vector3(0, orbit->height, 0)),
                5.0f, 1e-3f);
    x = 0.0f;
    y = -1.0f;  // the view pushed down past its limit
    engine.RunFor(3.0f, kFrame);
    EXPECT_FLOAT_EQ(orbit->pitch, orbit->pitchLimits.y);
}

}  // namespace
}  // namespace pkg
