// CameraOrbit: the pointer at a screen edge scrolls one way per frame within the limits (a reached limit
// falls through to the next edge), the wheel zooms in and down, and the limits grow by the start position.
#include "game/player/camera_orbit.h"

#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/render/screen.h"
#include "support/test_support.h"

namespace {

using namespace engine;

class CameraOrbitTest : public ::testing::Test {
protected:
    CameraOrbitTest() {
        Input::Reset();
        InstallInput(engine);
    }
    ~CameraOrbitTest() override { Input::Reset(); }
    CameraOrbit* Camera(const Vector3& at = Vector3(0.0f)) {
        GameObject* g = GameObject::Create("Overview");
        g->transform()->SetPosition(at);
        return g->AddComponent<CameraOrbit>();
    }
    void Pointer(float x, float y) { Input::QueueMousePosition(Vector2(x, y)); }
    testing_support::LogCapture log;
    Engine engine;
};

TEST_F(CameraOrbitTest, TopRightCornerScrollsOnlyRightUntilTheLimitThenForward) {
    Screen::SetSize(1280, 720);
    CameraOrbit* cam = Camera();
    Pointer(1279, 719);
    engine.RunFor(1.0f);
    Vector3 at = cam->transform()->position();
    EXPECT_NEAR(at.x, 2.0f, 0.05f);  // 2 m/s
    EXPECT_EQ(at.z, 0.0f);
    EXPECT_EQ(at.y, 0.0f);

    engine.RunFor(4.0f);  // past x = 5 the right edge no longer scrolls: the top edge takes over
    at = cam->transform()->position();
    EXPECT_GT(at.x, 5.0f);
    EXPECT_LT(at.x, 5.05f);
    EXPECT_GT(at.z, 0.5f);
}

TEST_F(CameraOrbitTest, EachEdgeScrollsItsWayAndTheMiddleDoesNothing) {
    struct Case {
        const char* what;
        float px, py;
        Vector3 direction;
    };
    const Case cases[] = {
        {"right", 1278, 360, Vector3(1, 0, 0)}, {"left", 2, 360, Vector3(-1, 0, 0)},
        {"top", 640, 718, Vector3(0, 0, 1)},    {"bottom", 640, 2, Vector3(0, 0, -1)},
        {"middle", 640, 360, Vector3(0, 0, 0)},
    };
    Screen::SetSize(1280, 720);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CameraOrbit* cam = Camera();
        Pointer(c.px, c.py);
        engine.RunFor(0.5f);
        EXPECT_NEAR(Distance(cam->transform()->position(), c.direction), 0.0f, 0.05f);  // 2 m/s × 0.5 s
        Destroy(cam->gameObject());
    }
}

TEST_F(CameraOrbitTest, LimitsGrowByTheStartPosition) {
    CameraOrbit* cam = Camera(Vector3(-3, 10, 4));
    engine.Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(cam->scroll_limit_x, 8.0f);
    EXPECT_FLOAT_EQ(cam->scroll_limit_z, 9.0f);
}

TEST_F(CameraOrbitTest, TheWheelZoomsInAndDown) {
    Screen::SetSize(1280, 720);
    CameraOrbit* cam = Camera(Vector3(0, 10, 0));
    Pointer(640, 360);
    engine.Step(1.0f / 60.0f);
    Input::QueueScroll(Vector2(0, 1));
    engine.Step(1.0f / 60.0f);
    const Vector3 at = cam->transform()->position();
    EXPECT_LT(at.y, 10.0f);
    EXPECT_GT(at.z, 0.0f);
    EXPECT_NEAR(at.z, 10.0f - at.y, 1e-4f);  // along (0, -w, w)
}

}  // namespace
