// ButtonFillTweener: the fill sweeps from 0 to 1 over 2.5 s on real time and starts again from 0; switching
// the object off and on restarts it with a single sweep.
#include "game/ui/button_fill_tweener.h"

#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/ui/ui.h"
#include "packages/tween/tween.h"
#include "support/test_support.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class FillTest : public ::testing::Test {
protected:
    FillTest() {
        engine::GameObject* g = engine::CreateUIObject("Ring", nullptr);
        image = g->AddComponent<engine::Image>();
        image->type = engine::ImageType::Filled;
        image->fillAmount = 0.7f;
        fill = g->AddComponent<ButtonFillTweener>();
    }
    testing_support::LogCapture log;
    engine::Engine engine;
    engine::Image* image = nullptr;
    ButtonFillTweener* fill = nullptr;
};

}  // namespace

TEST_F(FillTest, SweepsFromEmptyToFullAndStartsAgain) {
    EXPECT_EQ(fill->image.get(), image);
    EXPECT_EQ(image->fillAmount, 0.0f);
    engine::Time::SetTimeScale(0.0f);
    engine.RunFor(1.25f + kFrame, kFrame);
    EXPECT_NEAR(image->fillAmount, 0.5f, 0.02f);
    engine.RunFor(1.2f, kFrame);
    EXPECT_GT(image->fillAmount, 0.98f);
    engine.RunFor(0.1f, kFrame);
    EXPECT_LT(image->fillAmount, 0.05f);  // restarted from empty
}

TEST_F(FillTest, SwitchingOffAndOnRestartsOneSweep) {
    engine.RunFor(1.0f, kFrame);
    image->gameObject()->SetActive(false);
    EXPECT_FALSE(fill->filling());
    image->gameObject()->SetActive(true);
    EXPECT_EQ(image->fillAmount, 0.0f);
    engine.RunFor(1.25f + kFrame, kFrame);
    EXPECT_NEAR(image->fillAmount, 0.5f, 0.02f);
    EXPECT_EQ(pkg::Tween::Kill(image), 1);
}
