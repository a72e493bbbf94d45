// RotateAroundGun: a slow spin of its own plus the drag, switchable, and the starting pose again each time
// the turntable is shown.
#include "game/player/rotate_around_gun.h"

#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "support/test_support.h"

namespace {

using namespace engine;

// Yaw in degrees. It wraps around at a full turn, so differences between two headings go through
// DeltaAngle.
float Heading(const Transform& t) { return t.eulerAngles().y; }

class TurntableTest : public ::testing::Test {
protected:
    // Input state is shared between tests, so it is reset on both sides of each one. The 30 degree
    // heading is set before the component is added, so that it is the starting pose to return to.
    TurntableTest() {
        Input::Reset();
        InstallInput(engine);
        GameObject* g = GameObject::Create("GunTable");
        g->transform()->SetRotation(Euler(0, 30, 0));
        table = g->AddComponent<RotateAroundGun>();
    }
    ~TurntableTest() override { Input::Reset(); }
    testing_support::LogCapture log;
    Engine engine;
    RotateAroundGun* table = nullptr;
};

TEST_F(TurntableTest, SpinsOnItsOwnFasterWithTheDragAndStopsWhenSwitchedOff) {
    struct Case {
        const char* what;
        float drag;
        bool rotate;
        float degreesPerSecond;
    };
    // The expected speed is 20 plus 50 times the drag: 20 + 50 = 70, and 20 - 25 = -5, which turns
    // it backwards. Switched off, even a full drag gives 0.
    const Case cases[] = {
        {"idle", 0.0f, true, 20.0f},
        {"dragging", 1.0f, true, 70.0f},
        {"dragging back", -0.5f, true, -5.0f},
        {"switched off", 1.0f, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Input::SetVirtualAxis("Mouse X", c.drag);
        table->RotateSetting(c.rotate);
        // Lets the new axis value and switch take effect before the measured second begins.
        engine.Step(1.0f / 60.0f);
        const float before = Heading(*table->transform());
        engine.RunFor(1.0f);
        EXPECT_NEAR(Mathf::DeltaAngle(before, Heading(*table->transform())), c.degreesPerSecond, 0.5f);
    }
}

TEST_F(TurntableTest, ShownAgainItReturnsToTheStartingPose) {
    engine.RunFor(2.0f);
    EXPECT_TRUE(table->rotationInitilized);
    // With no drag, two seconds at 20 degrees turn it from 30 to about 70.
    EXPECT_GT(Heading(*table->transform()), 60.0f);
    // No engine step follows, so the pose must be restored by the activation itself.
    table->gameObject()->SetActive(false);
    table->gameObject()->SetActive(true);
    EXPECT_NEAR(Heading(*table->transform()), 30.0f, 1e-3f);
}

}  // namespace
