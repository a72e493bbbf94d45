// The on-screen sticks and buttons follow the device used last: a desktop that has had only keys, the mouse
// or a controller never sees them; a finger brings them (and hides the key hints); a key, a mouse button or
// a controller that starts being used takes them away again. Hidden, a control lets fingers through and
// still answers its key.
#include "packages/joystick/on_screen_controls.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"
#include "packages/joystick/virtual_button.h"
#include "support/test_support.h"

namespace pkg {
namespace {

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;
constexpr float kFrame = 1.0f / 60.0f;

// Puts one element of each sort on a canvas: jump_ carries a plain TouchOnly, and hint_ one with
// whenKeys set, so the two should swap visibility whenever the last used device changes. The tests
// queue raw input, step the engine with Frame and read the outcome through ControlsSeen.
class OnScreenControlsTest : public ::testing::Test {
protected:
    OnScreenControlsTest() {
        // Input, gamepad and device memory are static state that outlives a single test, so all
        // three are cleared before any control exists. Otherwise a finger from an earlier test
        // could decide what this one starts with.
        Input::Reset();
        engine::Gamepad::Reset();
        OnScreenControls::ForgetDevices();
        engine::Canvas::SetScreenSize(1280, 720);
        canvas_ = engine::CreateUIObject("Canvas", nullptr);
        canvas_->AddComponent<engine::Canvas>();
        canvas_->AddComponent<OnScreenControls>();
        jump_ = Element("Jump", {0.85f, 0.25f});
        jump_->AddComponent<engine::Button>()->onClick += [this] { ++clicks_; };
        // The name ties the control to the "Jump" input button; the hidden-control test relies on
        // Space pressing it.
        jump_->AddComponent<VirtualButton>()->buttonName = "Jump";
        jump_->AddComponent<TouchOnly>();
        hint_ = Element("Hint", {0.5f, 0.05f});
        hint_->AddComponent<TouchOnly>()->whenKeys = true;
        // Layout runs before the first frame, so the rectangles that Centre reads and touches are
        // tested against are already in place when a test starts.
        engine::Canvas::ForceUpdateCanvases();
        Frame();
    }
    ~OnScreenControlsTest() override {
        // This body runs before the members are destroyed, so engine_ and the objects are still
        // alive while the static state is cleared.
        OnScreenControls::ForgetDevices();
        engine::Gamepad::Reset();
        Input::Reset();
    }
    // Both anchors are the same point, so the size delta is the element's full size: 120 by 64
    // around that fraction of the screen.
    engine::GameObject* Element(const std::string& name, Vector2 anchor) {
        engine::GameObject* g = engine::CreateUIObject(name, canvas_);
        auto* rt = static_cast<engine::RectTransform*>(g->transform());
        rt->SetAnchors(anchor, anchor);
        rt->SetSizeDelta({120, 64});
        g->AddComponent<engine::Image>();
        return g;
    }
    Vector2 Centre(engine::GameObject* g) const {
        return static_cast<engine::RectTransform*>(g->transform())->WorldRect().center();
    }
    void Frame() { engine_.Step(kFrame); }
    // Press and release are queued in separate frames, so the engine sees the finger down for one
    // step. The last frame lets the result settle before a caller checks it.
    void Tap(Vector2 at) {
        Input::QueueTouch(0, TouchPhase::Began, at);
        Frame();
        Input::QueueTouch(0, TouchPhase::Ended, at);
        Frame();
        Frame();
    }
    void Key(KeyCode key) {
        Input::QueueKey(key, true);
        Frame();
        Input::QueueKey(key, false);
        Frame();
    }
    // Besides answering, it checks two rules on each call: exactly one of button and hint is above
    // half alpha, and the button takes raycasts only while it is seen. The checks are non-fatal,
    // so the answer is returned even when one fails.
    bool ControlsSeen() const {
        const float jump = engine::CanvasGroup::EffectiveAlpha(*jump_);
        const float hint = engine::CanvasGroup::EffectiveAlpha(*hint_);
        EXPECT_NE(jump > 0.5f, hint > 0.5f) << "the key hints show exactly while the controls do not";
        EXPECT_EQ(engine::CanvasGroup::AllowsRaycasts(*jump_), jump > 0.5f);
        return jump > 0.5f;
    }

    testing_support::LogCapture log_;
    // Declared after log_, so it is built later and destroyed earlier, and the log capture spans
    // the engine's whole life.
    engine::Engine engine_;
    engine::GameObject* canvas_ = nullptr;
    engine::GameObject* jump_ = nullptr;
    engine::GameObject* hint_ = nullptr;
    int clicks_ = 0;
};

TEST_F(OnScreenControlsTest, TheDeviceUsedLastDecides) {
    // At 0.5 by about 0.56 of the 1280 by 720 screen, this is clear of the button at (0.85, 0.25)
    // and the hint at (0.5, 0.05).
    const Vector2 free(640, 400);
    struct Step {
        const char* what;
        std::function<void()> act;
        bool seen;
    };
    // The steps share one fixture and run in order, each starting from the state the last one
    // left. A finger step comes before each device that must hide the controls, so the change to
    // false is really seen; reordering them would weaken the checks.
    const std::vector<Step> steps = {
        {"a desktop at start", [] {}, false},
        {"keys alone", [this] { Key(KeyCode::W); }, false},
        {"the mouse moved and clicked",
         [this] {
             Input::QueueMousePosition({300, 300});
             Frame();
             Input::QueueMouseButton(0, true);
             Frame();
             Input::QueueMouseButton(0, false);
             Frame();
         },
         false},
        {"a finger on the free screen", [this, free] { Tap(free); }, true},
        {"the mouse only moved after it",
         [this] {
             Input::QueueMousePosition({500, 200});
             Frame();
         },
         true},
        {"a key after the finger", [this] { Key(KeyCode::Space); }, false},
        {"a second finger", [this, free] { Tap(free); }, true},
        {"a mouse button after it",
         [this] {
             Input::QueueMouseButton(1, true);
             Frame();
             Input::QueueMouseButton(1, false);
             Frame();
         },
         false},
        {"a finger again", [this, free] { Tap(free); }, true},
        {"a controller plugged in and left alone",
         [this] {
             // Connecting alone is not use, so the controls must stay through both frames.
             engine::Gamepad::Connect(3, "pad");
             Frame();
             Frame();
         },
         true},
        {"its button pressed",
         [this] {
             engine::Gamepad::SetButton(3, engine::GamepadButton::A, true);
             Frame();
             engine::Gamepad::SetButton(3, engine::GamepadButton::A, false);
             Frame();
         },
         false},
        {"a finger once more", [this, free] { Tap(free); }, true},
        {"its stick pushed",
         [this] {
             // The stick is never centred again, which is harmless only because this is the last
             // step; a step added after it would start with the stick still pushed.
             engine::Gamepad::SetAxis(3, engine::GamepadAxis::LeftX, 0.9f);
             Frame();
         },
         false},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(ControlsSeen(), step.seen) << step.what;
        EXPECT_EQ(OnScreenControls::shown(), step.seen) << step.what;
    }
}

TEST_F(OnScreenControlsTest, AHiddenControlLetsTheFingerThroughAndStillAnswersItsKey) {
    // The first finger lands on the hidden button: it is not pressed, but it brings the controls.
    ASSERT_FALSE(ControlsSeen());
    Input::QueueTouch(0, TouchPhase::Began, Centre(jump_));
    Frame();
    EXPECT_FALSE(jump_->GetComponent<VirtualButton>()->isPressed());
    Input::QueueTouch(0, TouchPhase::Ended, Centre(jump_));
    Frame();
    Frame();
    EXPECT_TRUE(ControlsSeen());
    // Now a finger presses it.
    Input::QueueTouch(1, TouchPhase::Began, Centre(jump_));
    // The controls are visible by now, so the same spot that ignored finger 0 must take finger 1.
    Frame();
    Frame();
    EXPECT_TRUE(jump_->GetComponent<VirtualButton>()->isPressed());
    Input::QueueTouch(1, TouchPhase::Ended, Centre(jump_));
    Frame();
    Frame();

    // Hidden again by the keyboard, its key still clicks it.
    const int before = clicks_;
    // The count was taken after the finger let go, so only clicks made from here on can satisfy
    // the check below.
    Key(KeyCode::Space);
    Frame();
    EXPECT_FALSE(ControlsSeen());
    EXPECT_GT(clicks_, before) << "the key presses the hidden button";
}

TEST_F(OnScreenControlsTest, AControlMadeLaterFollowsTheRuleAsItIsNow) {
    Tap({640, 400});
    ASSERT_TRUE(OnScreenControls::shown());
    engine::GameObject* later = Element("Later", {0.2f, 0.2f});
    // Switched off while TouchOnly is added, so the component first becomes active at
    // SetActive(true), after the tap has already brought the controls. It must pick up the current
    // state, as no new device event follows.
    later->SetActive(false);
    later->AddComponent<TouchOnly>();
    later->SetActive(true);
    Frame();
    EXPECT_GT(engine::CanvasGroup::EffectiveAlpha(*later), 0.5f);
    // No frame is stepped after this call, so both the late control and the hint must change at
    // once.
    OnScreenControls::SetShown(false);
    EXPECT_LT(engine::CanvasGroup::EffectiveAlpha(*later), 0.5f);
    EXPECT_GT(engine::CanvasGroup::EffectiveAlpha(*hint_), 0.5f);
}

}  // namespace
}  // namespace pkg
