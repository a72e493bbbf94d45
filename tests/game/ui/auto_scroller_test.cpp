// AutoScroller: once moved off the middle, the list creeps towards the nearer end, each change restarting
// the 95 s creep from where it is, so it slows down; at the middle it stays put.
#include "game/ui/auto_scroller.h"

#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/ui/ui.h"
#include "support/test_support.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class AutoScrollerTest : public ::testing::Test {
protected:
    AutoScrollerTest() {
        engine::GameObject* canvas = engine::CreateUIObject("Canvas", nullptr);
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* view = engine::CreateUIObject("List", canvas);
        static_cast<engine::RectTransform*>(view->transform())->SetSizeDelta({300, 200});
        view->AddComponent<engine::Image>();
        engine::GameObject* content = engine::CreateUIObject("Content", view);
        auto* rt = static_cast<engine::RectTransform*>(content->transform());
        rt->SetAnchors({0, 1}, {1, 1});
        rt->SetPivot({0.5f, 1});
        rt->SetSizeDelta({0, 1200});
        rt->SetAnchoredPosition({0, 0});
        scroll = view->AddComponent<engine::ScrollRect>();
        scroll->content = rt;
        scroll->horizontal = false;
        scroll->inertia = false;
        scroller = view->AddComponent<AutoScroller>();
        engine.Step(kFrame);
    }
    float Position() const { return scroll->verticalNormalizedPosition(); }

    testing_support::LogCapture log;
    engine::Engine engine;
    engine::ScrollRect* scroll = nullptr;
    AutoScroller* scroller = nullptr;
};

}  // namespace

TEST_F(AutoScrollerTest, BelowTheMiddleItCreepsUpSlowerAndSlower) {
    EXPECT_EQ(scroller->scrollRect.get(), scroll);
    scroll->SetVerticalNormalizedPosition(0.3f);
    engine.Step(kFrame);  // the change is reported
    engine.Step(kFrame);
    ASSERT_TRUE(scroller->tween.IsActive());
    engine::Time::SetTimeScale(0.0f);  // real time: it also creeps on the pause screen
    const float start = Position();
    engine.RunFor(10.0f, kFrame);
    const float after10 = Position();
    engine.RunFor(10.0f, kFrame);
    const float after20 = Position();
    EXPECT_GT(after10, start);
    EXPECT_GT(after20, after10);
    EXPECT_LT(after20 - after10, after10 - start);  // slower
    EXPECT_LT(after20, 1.0f);
    // Each step restarts it from where it is: the remaining way shrinks by about 1/95 per second.
    EXPECT_NEAR(1.0f - after10, (1.0f - start) * std::exp(-10.0f / 95.0f), 0.02f);
}

TEST_F(AutoScrollerTest, AboveTheMiddleItCreepsDownAndAtTheMiddleItStays) {
    scroll->SetVerticalNormalizedPosition(0.8f);
    engine.RunFor(5.0f, kFrame);
    EXPECT_LT(Position(), 0.8f);

    scroll->SetVerticalNormalizedPosition(0.5f);
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_FALSE(scroller->tween.IsActive());
    engine.RunFor(2.0f, kFrame);
    EXPECT_NEAR(Position(), 0.5f, 1e-4f);
}
