// Render interpolation: a renderer moved only in fixed steps is drawn between its last two fixed poses; one
// moved outside them, or without the flag, is drawn where it is.
#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/math/matrix.h"
#include "engine/render/mesh_renderer.h"
#include "support/test_support.h"

using namespace engine;

namespace {

// Moves one metre along +X per fixed step, the way a physics body moves.
class FixedMover : public Component {
public:
    void FixedUpdate() override { transform()->Translate({1, 0, 0}, Space::World); }
};

class InterpolationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::SetFixedDeltaTime(0.02f);
        GameObject* g = CreatePrimitive(PrimitiveType::Cube, "Body");
        renderer = g->GetComponent<MeshRenderer>();
        renderer->interpolate = true;
        g->AddComponent<FixedMover>();
    }
    float DrawnX(float alpha) const { return GetPosition(renderer->DrawMatrix(alpha)).x; }

    testing_support::LogCapture log;
    Engine engine;
    MeshRenderer* renderer = nullptr;
};

TEST_F(InterpolationTest, DrawnBetweenTheLastTwoFixedPoses) {
    engine.Step(0.03f);  // one fixed step: x = 1, nothing to blend with yet
    EXPECT_FLOAT_EQ(DrawnX(0.5f), 1.0f);
    engine.Step(0.02f);  // the second step: poses at x = 1 and x = 2
    EXPECT_FLOAT_EQ(renderer->transform()->position().x, 2.0f);
    EXPECT_FLOAT_EQ(DrawnX(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(DrawnX(0.5f), 1.5f);
    EXPECT_FLOAT_EQ(DrawnX(1.0f), 2.0f);
}

TEST_F(InterpolationTest, MovedOutsideTheFixedStepsIsDrawnWhereItIs) {
    engine.Step(0.02f);
    engine.Step(0.02f);
    renderer->transform()->SetPosition({10, 0, 0});  // a teleport in Update
    EXPECT_FLOAT_EQ(DrawnX(0.5f), 10.0f);
    renderer->interpolate = false;
    engine.Step(0.02f);
    EXPECT_FLOAT_EQ(DrawnX(0.5f), renderer->transform()->position().x);
}

}  // namespace
