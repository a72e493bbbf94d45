// Shortcuts on engine objects: snapping to whole pixels, fades and fills, typed text, rotations, and shakes
// that move and then end exactly where they started.
#include "packages/tween/shortcuts.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core.h"
#include "support/test_support.h"

namespace pkg {
namespace {

using engine::Vector2;
using engine::Vector3;
// Exercises the tween shortcuts on one UI panel inside a real engine, comparing the panel's
// properties with values worked out by hand. The fixture builds the canvas and panel, a test
// starts its shortcuts, and stepping the engine lets them write. Moves and shakes that use
// SetUpdate(true) run on real time, so a zero time scale does not hold them. ShakePath is tested
// alone, as it returns its points without any frame being run.
constexpr float kFrame = 1.0f / 60.0f;

class ShortcutsTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so engine_ already exists when the canvas and panel
    // are created.
    ShortcutsTest() {
        engine::Canvas::SetScreenSize(1280, 720);
        engine::GameObject* c = engine::CreateUIObject("Canvas", nullptr);
        c->AddComponent<engine::Canvas>();
        panel_ = static_cast<engine::RectTransform*>(engine::CreateUIObject("Panel", c)->transform());
        engine::Canvas::ForceUpdateCanvases();
    }
    void Run(float seconds) { engine_.RunFor(seconds, kFrame); }
    // Declared ahead of engine_, so the capture is built first, destroyed last, and spans the
    // engine's whole life.
    testing_support::LogCapture log_;
    engine::Engine engine_;
    engine::RectTransform* panel_ = nullptr;
};

TEST_F(ShortcutsTest, SnappedMovesWriteWholePixelsEveryFrame) {
    // A fractional start means even the first written frame has to be rounded, not just the end
    // value.
    panel_->SetAnchoredPosition({0.3f, 0.0f});
    DOAnchorPos(panel_, {137.0f, -61.0f}, 0.7f, true).SetUpdate(true);
    engine::Time::SetTimeScale(0.0f);  // the messaging panels slide while the game is paused
    // The move takes 42 frames, so 50 cover all of it and a few frames after its end.
    for (int i = 0; i < 50; ++i) {
        engine_.Step(kFrame);
        const Vector2 p = panel_->anchoredPosition();
        EXPECT_FLOAT_EQ(p.x, std::round(p.x)) << i;
        EXPECT_FLOAT_EQ(p.y, std::round(p.y)) << i;
    }
    EXPECT_EQ(panel_->anchoredPosition(), Vector2(137.0f, -61.0f));
    // The target itself is fractional here: 100.4 rounds down to 100 and 200.6 rounds up to 201.
    DOMove(panel_, Vector3(100.4f, 200.6f, 0.0f), 0.1f, true).SetUpdate(true);
    Run(0.2f);
    EXPECT_EQ(panel_->position(), Vector3(100.0f, 201.0f, 0.0f));
}

TEST_F(ShortcutsTest, FadesFillsColoursAndScale) {
    auto* group = panel_->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* image = panel_->gameObject()->AddComponent<engine::Image>();
    DOFade(group, 0.0f, 1.0f).SetEase(Ease::Linear);
    DOFillAmount(image, 0.0f, 0.5f).SetEase(Ease::Linear);
    DOColor(image, engine::Color(1, 0, 0, 1), 1.0f).SetEase(Ease::Linear);
    DOScale(panel_, 2.0f, 1.0f).SetEase(Ease::Linear);
    // A quarter of the way through the one-second tweens: alpha and green fall from 1 to 0.75,
    // scale grows from 1 to 1.25. The fill lasts half a second, so it is already halfway.
    Run(0.25f);
    EXPECT_NEAR(group->alpha, 0.75f, 1e-3f);
    EXPECT_NEAR(image->fillAmount, 0.5f, 1e-3f);
    EXPECT_NEAR(image->color.g, 0.75f, 1e-3f);
    EXPECT_NEAR(panel_->localScale().x, 1.25f, 1e-3f);
    Run(1.0f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(image->color, engine::Color(1, 0, 0, 1));
    // Started only after the colour tween has ended, so two tweens never write the image's colour
    // at once.
    DOFade(image, 0.5f, 0.1f);
    Run(0.2f);
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
}

TEST_F(ShortcutsTest, TextIsTypedInWholeCharacters) {
    auto* text = panel_->gameObject()->AddComponent<engine::Text>();
    text->text = "old";
    DOText(text, "Ready\xC3\xA9", 0.6f);  // six characters, the last one two bytes long
    // Half of 0.6 s shows three of the six characters, and nothing of "old" remains.
    Run(0.3f);
    EXPECT_EQ(text->text, "Rea");
    Run(0.4f);
    EXPECT_EQ(text->text, "Ready\xC3\xA9");
}

TEST_F(ShortcutsTest, RotationTakesTheShortWay) {
    // From 350 to 10 is 20 degrees through 0, so halfway is 0. The long way is 340 degrees, with
    // its middle at 180.
    panel_->SetLocalEulerAngles({0, 0, 350});
    DOLocalRotate(panel_, {0, 0, 10}, 1.0f).SetEase(Ease::Linear);
    Run(0.5f);
    // Through 0, not back through 180.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(panel_->localEulerAngles().z, 0.0f), 0.0f, 0.05f);
}

TEST_F(ShortcutsTest, ShakesMoveAndEndExactlyWhereTheyStarted) {
    panel_->SetLocalPosition({100, 50, 0});
    panel_->SetLocalEulerAngles({0, 0, 15});
    panel_->SetLocalScale({1, 1, 1});
    const engine::Quaternion startRotation = panel_->localRotation();
    DOShakePosition(panel_, 1.0f, Vector3(10, 10, 10), 5, 0, false, false).SetUpdate(true);
    DOShakeRotation(panel_, 1.0f, Vector3(0, 0, 20), 50, 20, true).SetUpdate(true);
    DOShakeScale(panel_, 1.0f, Vector3(0.1f, 0.1f, 0), 5, 0, false).SetUpdate(true);
    // Peaks are kept because a single frame may catch the shake as it crosses its rest pose.
    float maxMove = 0.0f, maxTurn = 0.0f;
    // 50 frames are about 0.83 s, so all three one-second shakes are still running when the loop
    // ends. The later half second takes them past their end.
    for (int i = 0; i < 50; ++i) {
        engine_.Step(kFrame);
        maxMove = std::max(maxMove, glm::length(panel_->localPosition() - Vector3(100, 50, 0)));
        maxTurn =
            std::max(maxTurn, std::fabs(engine::Mathf::DeltaAngle(panel_->localEulerAngles().z, 15.0f)));
        EXPECT_NEAR(panel_->localScale().z, 1.0f, 1e-6f);  // no strength on z: untouched
    }
    EXPECT_GT(maxMove, 5.0f);
    EXPECT_GT(maxTurn, 3.0f);
    Run(0.5f);
    EXPECT_EQ(panel_->localPosition(), Vector3(100, 50, 0));
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_NEAR(std::fabs(glm::dot(panel_->localRotation(), startRotation)), 1.0f, 1e-6f);
    EXPECT_EQ(panel_->localScale(), Vector3(1, 1, 1));
}

TEST_F(ShortcutsTest, ShakePathIsRepeatableAndFadesOut) {
    ShakeParams p;
    p.duration = 2.0f;
    p.strength = Vector3(10, 0, 0);
    p.vibrato = 10;
    p.randomness = 0.0f;
    const auto a = ShakePath(p, 7), b = ShakePath(p, 7);
    EXPECT_EQ(a, b);
    // 2 s at a vibrato of 10 gives the 20 jolts.
    ASSERT_EQ(a.size(), 22u);  // start, 20 jolts, home
    EXPECT_EQ(a.front(), Vector3(0.0f));
    EXPECT_EQ(a.back(), Vector3(0.0f));
    // The last pair compared is 19 and 20. The start and home points are zero, so a product with
    // either could not be negative.
    for (size_t i = 1; i + 2 < a.size(); ++i)
        EXPECT_LT(a[i].x * a[i + 1].x, 0.0f) << i;            // strict back and forth
    EXPECT_GT(std::fabs(a[1].x), std::fabs(a[20].x) * 5.0f);  // faded
    EXPECT_FLOAT_EQ(std::fabs(a[1].x), 10.0f);
    for (const Vector3& v : a) EXPECT_EQ(v.y, 0.0f);
    p.fadeOut = false;
    const auto c = ShakePath(p, 7);
    // Without the fade, the last jolt is as strong as the first.
    EXPECT_FLOAT_EQ(std::fabs(c[20].x), 10.0f);
}

TEST_F(ShortcutsTest, ShortcutsOnMissingObjectsAreReported) {
    // A null target gives back an inactive handle and logs an error, so the caller can go on using
    // the result.
    Tween t = DOMove(nullptr, Vector3(1), 1.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(log_.HasError("missing"));
}

}  // namespace
}  // namespace pkg
