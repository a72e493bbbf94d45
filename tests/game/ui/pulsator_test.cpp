// Pulsator: the pulse to 1.2 and back on real time, pulseScale replacing the running pulse (twice in a row
// leaves one), stopPulsing, and switching off and on again.
#include "game/ui/pulsator.h"

#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/ui/ui.h"
#include "packages/tween/tween.h"
#include "support/test_support.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class PulsatorTest : public ::testing::Test {
protected:
    PulsatorTest() {
        badge = engine::CreateUIObject("Badge", nullptr);
        pulsator = badge->AddComponent<Pulsator>();
    }
    float Scale() const { return badge->transform()->localScale().x; }

    testing_support::LogCapture log;
    engine::Engine engine;
    engine::GameObject* badge = nullptr;
    Pulsator* pulsator = nullptr;
};

}  // namespace

TEST_F(PulsatorTest, PulsesTo1Point2AndBackEverySecondAlsoWhilePaused) {
    engine::Time::SetTimeScale(0.0f);
    EXPECT_TRUE(pulsator->myTween.IsActive());
    float highest = 1.0f;
    engine.RunFor(1.0f + kFrame, kFrame);
    highest = Scale();
    EXPECT_NEAR(highest, 1.2f, 0.01f);
    engine.RunFor(1.0f, kFrame);
    EXPECT_NEAR(Scale(), 1.0f, 0.01f);
    engine.RunFor(0.5f, kFrame);
    EXPECT_NEAR(Scale(), 1.1f, 0.01f);                                // in-out sine: half way at half time
    EXPECT_NEAR(badge->transform()->localScale().z, Scale(), 1e-6f);  // uniform
}

TEST_F(PulsatorTest, PulseScaleTwiceInARowLeavesOnePulse) {
    engine.Step(kFrame);
    pulsator->pulseScale(1.5f, 0.5f);
    pulsator->pulseScale(1.5f, 0.5f);
    engine.RunFor(0.5f + kFrame, kFrame);
    EXPECT_NEAR(Scale(), 1.5f, 0.02f);
    EXPECT_EQ(pkg::Tween::Kill(badge->transform()), 1);  // one tween on the badge
}

TEST_F(PulsatorTest, StopPulsingLeavesTheScaleAndSwitchingOffRestoresIt) {
    engine.RunFor(0.5f, kFrame);
    pulsator->stopPulsing();
    const float stopped = Scale();
    EXPECT_GT(stopped, 1.05f);
    engine.RunFor(0.5f, kFrame);
    EXPECT_EQ(Scale(), stopped);
    EXPECT_FALSE(pulsator->myTween.IsActive());

    pulsator->pulseScale(1.2f, 1.0f);
    engine.RunFor(0.3f, kFrame);
    badge->SetActive(false);
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(pulsator->myTween.IsActive());
    badge->SetActive(true);  // pulses from its own scale again
    engine.RunFor(1.0f + kFrame, kFrame);
    EXPECT_NEAR(Scale(), 1.2f, 0.01f);
    EXPECT_EQ(pkg::Tween::Kill(badge->transform()), 1);
}
