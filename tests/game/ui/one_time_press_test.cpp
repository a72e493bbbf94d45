// ONE_TIME_PRESS: the on-screen button on its object is held for half a second of game time from the start,
// then let go; without one there is an error line naming the object.
#include "game/ui/one_time_press.h"

#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "packages/joystick/virtual_button.h"
#include "support/test_support.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class OneTimePressTest : public ::testing::Test {
protected:
    testing_support::LogCapture log;
    engine::Engine engine;
};

}  // namespace

TEST_F(OneTimePressTest, HoldsTheButtonForHalfASecondOfGameTime) {
    engine::GameObject* g = engine::CreateUIObject("RopeButton", nullptr);
    auto* button = g->AddComponent<pkg::VirtualButton>();
    button->buttonName = "Rope";
    g->AddComponent<ONE_TIME_PRESS>();
    engine.Step(kFrame);
    EXPECT_TRUE(button->isPressed());
    engine.Step(kFrame);
    EXPECT_TRUE(engine::Input::GetButton("Rope"));
    engine::Time::SetTimeScale(0.0f);
    engine.RunFor(2.0f, kFrame);
    EXPECT_TRUE(button->isPressed());  // game time stands still
    engine::Time::SetTimeScale(1.0f);
    engine.RunFor(0.4f, kFrame);
    EXPECT_TRUE(button->isPressed());
    engine.RunFor(0.15f, kFrame);
    EXPECT_FALSE(button->isPressed());
    engine.Step(kFrame);
    EXPECT_FALSE(engine::Input::GetButton("Rope"));
}

TEST_F(OneTimePressTest, WithoutAnOnScreenButtonItSaysSo) {
    engine::GameObject* g = engine::CreateUIObject("Plain", nullptr);
    g->AddComponent<ONE_TIME_PRESS>();
    engine.Step(kFrame);
    EXPECT_TRUE(log.HasError("ONE_TIME_PRESS on 'Plain'"));
}
