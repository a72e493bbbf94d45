// Rotate, Rotation and Rotation2: turning on game time (100 degrees per second about the vertical for
// Rotate, `var` turns per second about the own z or y axis for the other two), standing still while paused.
#include "game/ui/rotate.h"

#include <gtest/gtest.h>

#include "engine/core.h"
#include "game/ui/rotation.h"
#include "game/ui/rotation2.h"
#include "support/test_support.h"

using engine::Vector3;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class RotationTest : public ::testing::Test {
protected:
    testing_support::LogCapture log;
    engine::Engine engine;
};

void ExpectDirection(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(glm::length(actual - expected), 0.0f, 0.01f)
        << what << " (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

}  // namespace

TEST_F(RotationTest, RotateAddsAHundredDegreesASecondToTheVerticalAngle) {
    engine::GameObject* g = engine::GameObject::Create("Pickup");
    g->transform()->SetEulerAngles({20.0f, 30.0f, 0.0f});
    auto* rotate = g->AddComponent<Rotate>();
    engine.Step(kFrame);
    engine.RunFor(0.9f - kFrame, kFrame);
    const Vector3 e = g->transform()->eulerAngles();
    EXPECT_NEAR(e.x, 20.0f, 0.05f);
    EXPECT_NEAR(e.y, 120.0f, 0.05f);
    EXPECT_NEAR(rotate->angle.y, 120.0f, 0.05f);
    engine::Time::SetTimeScale(0.0f);
    engine.RunFor(1.0f, kFrame);
    EXPECT_NEAR(g->transform()->eulerAngles().y, 120.0f, 0.05f);
    engine::Time::SetTimeScale(1.0f);
    engine.RunFor(36.0f, kFrame);  // many turns later the angle is still an angle
    EXPECT_LT(rotate->angle.y, 360.0f);
}

TEST_F(RotationTest, RotationTurnsAboutTheOwnZAndRotation2AboutTheOwnY) {
    // Both start tipped over (90 degrees about x), so their own axes are not the world's.
    engine::GameObject* ring = engine::GameObject::Create("Ring");
    ring->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
    ring->AddComponent<Rotation>()->var = 0.25f;  // a quarter turn a second
    engine::GameObject* coin = engine::GameObject::Create("Coin");
    coin->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
    coin->AddComponent<Rotation2>()->var = -0.5f;  // half a turn a second, the other way
    const Vector3 ringAxis = ring->transform()->forward(), coinAxis = coin->transform()->up();
    const Vector3 ringUp = ring->transform()->up(), coinForward = coin->transform()->forward();
    engine.RunFor(1.0f, kFrame);
    ExpectDirection(ring->transform()->forward(), ringAxis, "ring axis");
    ExpectDirection(coin->transform()->up(), coinAxis, "coin axis");
    ExpectDirection(ring->transform()->up(), engine::AngleAxis(90.0f, ringAxis) * ringUp, "ring turned 90");
    ExpectDirection(coin->transform()->forward(), -coinForward, "coin turned 180");
    engine::Time::SetTimeScale(0.0f);
    const Vector3 still = ring->transform()->up();
    engine.RunFor(1.0f, kFrame);
    ExpectDirection(ring->transform()->up(), still, "paused");
}
