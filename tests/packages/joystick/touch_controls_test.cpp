// Touch alone: two fingers steer and fire at once through the on-screen stick and button, a third dragged
// over the free part of the screen turns the view ("Mouse X" / "Mouse Y"), and a finger that lands on a
// control never turns it.
#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "packages/joystick/virtual_button.h"
#include "packages/joystick/virtual_joystick.h"
#include "packages/joystick/virtual_look_area.h"
#include "support/test_support.h"

namespace pkg {
namespace {

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;
constexpr float kFrame = 1.0f / 60.0f;

class TouchControlsTest : public ::testing::Test {
protected:
    TouchControlsTest() {
        Input::Reset();
        engine::Canvas::SetScreenSize(1280, 720);
        canvas_ = engine::CreateUIObject("Canvas", nullptr);
        canvas_->AddComponent<engine::Canvas>();
        stick_ = Element("Stick", {0.15f, 0.25f}, {200, 200})->gameObject()->AddComponent<VirtualJoystick>();
        fire_ = Element("Fire", {0.85f, 0.25f}, {120, 80})->gameObject()->AddComponent<VirtualButton>();
        fire_->buttonName = "Fire";
        look_ = canvas_->AddComponent<VirtualLookArea>();
        engine::Canvas::ForceUpdateCanvases();
        Frame();
    }
    ~TouchControlsTest() override { Input::Reset(); }
    engine::RectTransform* Element(const std::string& name, Vector2 anchor, Vector2 size) {
        auto* rt = static_cast<engine::RectTransform*>(engine::CreateUIObject(name, canvas_)->transform());
        rt->SetAnchors(anchor, anchor);
        rt->SetSizeDelta(size);
        rt->gameObject()->AddComponent<engine::Image>();
        return rt;
    }
    static Vector2 Centre(engine::Component* c) {
        return static_cast<engine::RectTransform*>(c->transform())->WorldRect().center();
    }
    void Frame() { engine_.Step(kFrame); }

    testing_support::LogCapture log_;
    engine::Engine engine_;
    engine::GameObject* canvas_ = nullptr;
    VirtualJoystick* stick_ = nullptr;
    VirtualButton* fire_ = nullptr;
    VirtualLookArea* look_ = nullptr;
};

TEST_F(TouchControlsTest, TwoFingersSteerAndFireAtOnce) {
    const Vector2 stick = Centre(stick_), fire = Centre(fire_);
    Input::QueueTouch(0, TouchPhase::Began, stick + Vector2(0, 60));  // forward
    Input::QueueTouch(1, TouchPhase::Began, fire);
    Frame();
    Frame();
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.6f, 1e-3f);
    EXPECT_TRUE(Input::GetButton("Fire"));
    EXPECT_FALSE(look_->isLooking());
    // Fire lets go; the steering finger keeps steering.
    Input::QueueTouch(1, TouchPhase::Ended, fire);
    Frame();
    Frame();
    EXPECT_FALSE(Input::GetButton("Fire"));
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.6f, 1e-3f);
    Input::QueueTouch(0, TouchPhase::Ended, stick + Vector2(0, 60));
    Frame();
    Frame();
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(TouchControlsTest, DraggingTheFreeScreenLooksAndControlsDoNot) {
    // A finger on the stick and one on the button drag too: neither turns the view.
    const Vector2 stick = Centre(stick_), fire = Centre(fire_);
    Input::QueueTouch(0, TouchPhase::Began, stick);
    Input::QueueTouch(1, TouchPhase::Began, fire);
    Input::QueueTouch(2, TouchPhase::Began, {640, 500});  // the free middle of the screen
    Frame();
    EXPECT_TRUE(look_->isLooking());
    Input::QueueTouch(0, TouchPhase::Moved, stick + Vector2(30, 0));
    Input::QueueTouch(1, TouchPhase::Moved, fire + Vector2(20, 0));
    Input::QueueTouch(2, TouchPhase::Moved, {660, 490});  // 20 pixels right, 10 down
    Frame();                                              // the look area reads the drag
    Frame();                                              // and the input state has it
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 20 * look_->sensitivity, 1e-4f);
    EXPECT_NEAR(Input::GetAxis("Mouse Y"), -10 * look_->sensitivity, 1e-4f);
    Frame();  // a finger at rest turns nothing
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);

    // Twice the density: the same pixels are half as far on the glass, and turn half as far.
    look_->dotsPerInch = 192.0f;
    Input::QueueTouch(2, TouchPhase::Moved, {680, 490});
    Frame();
    Frame();
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 10 * look_->sensitivity, 1e-4f);

    Input::QueueTouch(2, TouchPhase::Ended, {680, 490});
    Frame();
    EXPECT_FALSE(look_->isLooking());
}

TEST_F(TouchControlsTest, OnlyTheFirstFreeFingerLooks) {
    Input::QueueTouch(3, TouchPhase::Began, {500, 500});
    Input::QueueTouch(4, TouchPhase::Began, {800, 500});
    Frame();
    Input::QueueTouch(3, TouchPhase::Moved, {510, 500});
    Input::QueueTouch(4, TouchPhase::Moved, {900, 500});
    Frame();
    Frame();
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 10 * look_->sensitivity, 1e-4f);
}

}  // namespace
}  // namespace pkg
