// Floating score texts: placed at the camera's screen point of the world position, rising in full colour for
// 4 s, fading out in a third of a second and removed; nothing for points behind the camera.
#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "game/ui/text_popup.h"
#include "game/ui/text_popup_controller.h"
#include "support/test_support.h"

namespace {

// Builds a small scene with a tagged main camera, a canvas layer and a TextPopupController, then
// follows the popups it creates through text, colour, position and removal. The fixture's
// constructor hands the controller its layer and prefab, so a test can call CreatePopup at once.
// Time moves in steps of 1/60 s, and Popups() looks up the TextPopup components that exist after
// each stretch.
constexpr float kFrame = 1.0f / 60.0f;

class TextPopupTest : public ::testing::Test {
protected:
    TextPopupTest() {
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        engine::GameObject* canvas = engine::CreateUIObject("Canvas", nullptr);
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* layer = engine::CreateUIObject("Popups", canvas);
        controller = engine::GameObject::Create("Popups")->AddComponent<TextPopupController>();
        controller->parentObject = layer;
        controller->popupPrefab = engine::Prefab("Popup", [](engine::GameObject& root) {
            root.AddComponent<engine::RectTransform>();
            // SetUp writes into this Text; the last test leaves it out and gets the error instead.
            root.AddComponent<engine::Text>();
            root.AddComponent<TextPopup>();
        });
    }
    std::vector<TextPopup*> Popups() { return engine::GameObject::FindObjectsOfType<TextPopup>(); }

    // Declared before engine, so it is constructed first and destroyed after it, and covers the
    // engine's whole lifetime.
    testing_support::LogCapture log;
    engine::Engine engine;
    TextPopupController* controller = nullptr;
};

TEST_F(TextPopupTest, RisesForFourSecondsThenFadesOutInAThirdOfASecond) {
    ASSERT_EQ(TextPopupController::Instance(), controller);
    TextPopupController::Instance()->CreatePopup(engine::Vector3(0.0f, 0.0f, 10.0f), "500+");
    ASSERT_EQ(Popups().size(), 1u);
    TextPopup* popup = Popups()[0];
    engine::Text* text = popup->GetComponent<engine::Text>();
    EXPECT_EQ(text->text, "500+");
    EXPECT_EQ(text->color, (engine::Color{1.0f, 0.92f, 0.016f, 1.0f}));
    const engine::Vector3 start = popup->transform()->position();
    // The world point has x = y = 0, straight ahead of a camera left at its default pose, so it
    // lands mid-screen.
    EXPECT_NEAR(start.x, engine::Canvas::screenWidth() * 0.5f, 0.5f);
    EXPECT_NEAR(start.y, engine::Canvas::screenHeight() * 0.5f, 0.5f);

    // 237 frames, just short of the 4 s mark: alpha is still exactly 1 and the rise is 50 * 3.95 =
    // 197.5.
    engine.RunFor(3.95f, kFrame);
    EXPECT_EQ(text->color.a, 1.0f);
    EXPECT_NEAR(popup->transform()->position().y - start.y, 50.0f * 3.95f, 1.0f);
    // Now at 4.15 s, about 0.15 s into the fade, so alpha must lie strictly between 1 and 0.
    engine.RunFor(0.2f, kFrame);
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_LT(text->color.a, 1.0f);
    EXPECT_GT(text->color.a, 0.0f);
    engine.RunFor(0.25f, kFrame);  // about 4.33 s in all
    EXPECT_TRUE(Popups().empty());
}

TEST_F(TextPopupTest, NothingForAPointBehindTheCameraOrWithoutACamera) {
    controller->CreatePopup(engine::Vector3(0.0f, 0.0f, -10.0f), "50+");
    EXPECT_TRUE(Popups().empty());
    engine::Destroy(engine::GameObject::FindWithTag("MainCamera"));
    // A frame runs after Destroy, so the camera is gone before the next popup is asked for.
    engine.Step(kFrame);
    controller->CreatePopup(engine::Vector3(0.0f, 0.0f, 10.0f), "50+");
    EXPECT_TRUE(Popups().empty());
    EXPECT_TRUE(log.HasError("no main camera"));
}

TEST_F(TextPopupTest, APopupWithoutALabelGoesAwayWithOneError) {
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<TextPopup>();
    bare->SetUp("20+");
    EXPECT_FALSE(bare->setupDone);
    EXPECT_TRUE(log.HasError("no text label"));
    engine.Step(kFrame);
    EXPECT_TRUE(Popups().empty());
}

}  // namespace
