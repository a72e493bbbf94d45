// On-screen controls: a joystick drag gives axis values (clamped to its radius, with a dead zone, floating
// centre), virtual buttons are held from the screen, their key and the controller with the usual edges, a
// saved rebinding changes the key, and the start-up applies the player's options.
#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/input/input_bindings.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "engine/io/settings.h"
#include "engine/ui/ui.h"
#include "packages/joystick/control_bindings.h"
#include "packages/joystick/virtual_button.h"
#include "packages/joystick/virtual_joystick.h"
#include "support/test_support.h"

namespace pkg {
namespace {

using engine::Input;
using engine::Vector2;
// One simulated step of 1/60 s. The tests count steps, so timing does not depend on the speed of
// the machine.
constexpr float kFrame = 1.0f / 60.0f;

class ControlsTest : public ::testing::Test {
protected:
    // Input, preferences, settings and the screen size are static state shared by all the tests,
    // so each one starts by clearing what an earlier test may have left. The screen size is fixed
    // first because every expected position below is worked out from 1280 x 720.
    ControlsTest() {
        Input::Reset();
        engine::Prefs::DeleteAll();
        engine::Settings::Reset();
        engine::Canvas::SetScreenSize(1280, 720);
        canvas_ = engine::CreateUIObject("Canvas", nullptr);
        canvas_->AddComponent<engine::Canvas>();
        // Lays the canvas out now, before the first frame, because tests read WorldRect() and
        // press at screen points straight after creating an element.
        engine::Canvas::ForceUpdateCanvases();
    }
    // The body runs before engine_ is destroyed, but after the locals of the test body are gone. A
    // store opened on a test's own TempDir is therefore closed here, after that directory object.
    ~ControlsTest() override {
        Input::Reset();
        engine::Prefs::Close();
        engine::Prefs::DeleteAll();
        engine::Settings::Reset();
    }
    // Both anchors are the same point, so the element does not stretch with the canvas: its size
    // is sizeDelta and its centre is anchor times screen size. Anchor {0.9, 0.2} gives the centre
    // (1152, 144).
    engine::RectTransform* Element(const std::string& name, Vector2 anchor, Vector2 size) {
        auto* rt = static_cast<engine::RectTransform*>(engine::CreateUIObject(name, canvas_)->transform());
        rt->SetAnchors(anchor, anchor);
        rt->SetSizeDelta(size);
        rt->gameObject()->AddComponent<engine::Image>();
        return rt;
    }
    // The default anchor puts the centre at (640, 360), and a size of 200 gives a radius of 100
    // pixels, so 1 pixel of drag is 0.01 of an axis.
    VirtualJoystick* MakeStick(Vector2 anchor = {0.5f, 0.5f}) {
        engine::RectTransform* rt = Element("Stick", anchor, {200, 200});
        auto* stick = rt->gameObject()->AddComponent<VirtualJoystick>();
        auto* knob = static_cast<engine::RectTransform*>(
            engine::CreateUIObject("Knob", rt->gameObject())->transform());
        stick->handle = knob;
        return stick;
    }
    // The object is called "RopeButton" but the input name is "Rope". The name is set after
    // AddComponent, so it has to be in place before the first Frame(), when the button makes its
    // mapping.
    VirtualButton* MakeButton(const std::string& name, Vector2 anchor) {
        engine::RectTransform* rt = Element(name + "Button", anchor, {80, 80});
        auto* b = rt->gameObject()->AddComponent<VirtualButton>();
        b->buttonName = name;
        return b;
    }
    void Frame() { engine_.Step(kFrame); }

    // Declared before engine_, so it is constructed first and destroyed last, and outlives
    // everything the engine does.
    testing_support::LogCapture log_;
    engine::Engine engine_;
    engine::GameObject* canvas_ = nullptr;
};

TEST_F(ControlsTest, JoystickDragGivesAxisValuesWithinItsRadius) {
    VirtualJoystick* stick = MakeStick();
    // Offsets are taken from (640, 360). For {740, 460} the offset (100, 100) is 141 long, so it
    // is cut to length 1, giving 0.7071 on both axes. {645, 362} is about 5.4 pixels out, or 0.054
    // of the radius, and reads as zero. Values outside the dead zone are not rescaled: 50 pixels
    // is exactly 0.5.
    struct Case {
        Vector2 at;
        Vector2 axes;
    } cases[] = {
        {{690, 360}, {0.5f, 0.0f}},        // half the radius to the right
        {{640, 310}, {0.0f, -0.5f}},       // half down
        {{640, 900}, {0.0f, 1.0f}},        // far beyond the top: clamped to the rim
        {{740, 460}, {0.7071f, 0.7071f}},  // a diagonal keeps its direction
        {{645, 362}, {0.0f, 0.0f}},        // inside the dead zone
    };
    // One press serves all the cases. The pointer is never lifted between them, so each case also
    // shows that nothing of the previous position remains, such as the clamped one before the
    // diagonal.
    engine::EventSystem::SimulatePointerDown(4, {640, 360});
    for (const Case& c : cases) {
        engine::EventSystem::SimulatePointerMove(4, c.at);
        Frame();  // the input state takes the new values at the next frame start
        Frame();
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.axes.x, 1e-3f) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(Input::GetAxis("Vertical"), c.axes.y, 1e-3f) << c.at.x << "," << c.at.y;
    }
    engine::EventSystem::SimulatePointerMove(4, {690, 360});
    // Checked without a Frame() in between: the knob moves within the pointer event itself, while
    // the axis value waits for the input state to be updated.
    EXPECT_EQ(stick->handle->anchoredPosition(), Vector2(50, 0));  // the knob follows the finger
    engine::EventSystem::SimulatePointerUp(4, {690, 360});
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(stick->handle->anchoredPosition(), Vector2(0, 0));
    EXPECT_FALSE(stick->isHeld());
}

TEST_F(ControlsTest, FloatingJoystickCentresWhereTheFingerLands) {
    VirtualJoystick* stick = MakeStick();
    stick->mode = JoystickMode::Floating;
    // The finger lands 40 left of and 30 below the stick's centre, then moves 50 to the right.
    // Measured from the landing point that is 0.5; measured from the fixed centre it would be only
    // 0.1, so the check tells the two modes apart.
    Input::QueueTouch(1, engine::TouchPhase::Began, {600, 330});
    Frame();
    // Queued only after a frame has handled the Began phase, so that the landing point is known
    // before the finger moves.
    Input::QueueTouch(1, engine::TouchPhase::Moved, {650, 330});
    Frame();
    Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-3f);
    Input::QueueTouch(1, engine::TouchPhase::Ended, {650, 330});
    Frame();
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(ControlsTest, LookPadAndKeysWriteTheirOwnAxes) {
    VirtualJoystick* look = MakeStick({0.8f, 0.3f});
    look->horizontalAxis = "Mouse X";
    look->verticalAxis = "Mouse Y";
    const Vector2 centre = static_cast<engine::RectTransform*>(look->transform())->WorldRect().center();
    // The press itself lands on the rim, a full radius from the centre, so a stick that is not
    // floating gives 1.0 without any drag.
    engine::EventSystem::SimulatePointerDown(2, centre + Vector2(100, 0));
    Input::QueueKey(engine::KeyCode::D, true);
    Frame();
    Frame();
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 1.0f, 1e-3f);
    EXPECT_GT(Input::GetAxis("Horizontal"), 0.0f);  // the keyboard is not disturbed by the look pad
    // No pointer-up is sent, so only the deactivation can return the axis to zero. Without that
    // release the view would go on turning after the pad is hidden.
    look->gameObject()->SetActive(false);           // hiding the pad lets go
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

TEST_F(ControlsTest, VirtualButtonHeldFromTheScreen) {
    VirtualButton* rope = MakeButton("Rope", {0.9f, 0.2f});
    const Vector2 at = static_cast<engine::RectTransform*>(rope->transform())->WorldRect().center();
    int pressed = 0;
    rope->onPressed += [&] { ++pressed; };
    engine::EventSystem::SimulatePointerDown(0, at);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Rope"));
    // The pointer is still down and no new event arrives. The down edge lasts one frame while the
    // held state goes on.
    Frame();
    EXPECT_TRUE(Input::GetButton("Rope"));
    EXPECT_FALSE(Input::GetButtonDown("Rope"));
    engine::EventSystem::SimulatePointerUp(0, at);
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("Rope"));
    // Counted after the hold and the release, so neither of them raises onPressed again.
    EXPECT_EQ(pressed, 1);
}

TEST_F(ControlsTest, ButtonPressedByItsKeyIsDownOneFrameThenHeld) {
    VirtualButton* rope = MakeButton("Rope", {0.9f, 0.2f});
    VirtualButton* web = MakeButton("Web", {0.8f, 0.2f});
    auto* click = web->gameObject()->AddComponent<engine::Button>();
    int clicks = 0, ropePresses = 0;
    click->onClick += [&] { ++clicks; };
    rope->onPressed += [&] { ++ropePresses; };
    // Lets both buttons start and make their key mappings before a key is queued.
    Frame();
    Input::QueueKey(engine::KeyCode::E, true);  // the default key of "Rope"
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Rope"));
    EXPECT_EQ(ropePresses, 1);
    Frame();
    EXPECT_FALSE(Input::GetButtonDown("Rope"));
    EXPECT_TRUE(Input::GetButton("Rope"));
    // The release of one key and the press of another are queued for the same frame, and both
    // edges must show up in it.
    Input::QueueKey(engine::KeyCode::E, false);
    Input::QueueKey(engine::KeyCode::Q, true);  // "Web": also clicks the HUD button on the same object
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("Rope"));
    EXPECT_TRUE(Input::GetButtonDown("Web"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ropePresses, 1);
}

TEST_F(ControlsTest, SavedRebindingChangesTheKey) {
    testing_support::TempDir dir;
    // The file has to exist before Open reads it, and Install has to follow Open, since it takes
    // the bindings from the opened store.
    ASSERT_TRUE(engine::Files::WriteAtomic(dir.path() / "prefs.json", R"({"Binding.Rope": "R"})"));
    engine::Prefs::Open(dir.path());
    ControlBindings::Install();
    MakeButton("Rope", {0.9f, 0.2f});
    Frame();
    Input::QueueKey(engine::KeyCode::E, true);
    Frame();
    EXPECT_FALSE(Input::GetButton("Rope"));  // the default key no longer works
    // E is still held here. It no longer belongs to "Rope", so R gives a fresh down edge.
    Input::QueueKey(engine::KeyCode::R, true);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Rope"));

    // Rebinding from a settings screen is kept in the store for the next start.
    ASSERT_TRUE(engine::InputBindings::Rebind("Web", "F"));
    // Writes the store to disk so that the file can be read back. Only the presence of the key is
    // checked, not its value.
    engine::Prefs::Save();
    const auto text = engine::Files::ReadAll(dir.path() / "prefs.json");
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("\"Binding.Web\""), std::string::npos);
}

TEST_F(ControlsTest, MalformedRebindingIsReportedAndTheDefaultStays) {
    // Two kinds of bad entry: a string that names no key, and a number where a key name is
    // expected. The first is reported by its value and the second by its preference name.
    engine::Prefs::SetString("Binding.Rope", "NotAKey");
    engine::Prefs::SetInt("Binding.Web", 5);
    ControlBindings::Install();
    EXPECT_TRUE(log_.HasError("NotAKey"));
    EXPECT_TRUE(log_.HasError("Binding.Web"));
    EXPECT_EQ(engine::InputBindings::Describe("Rope"), "E");
    EXPECT_EQ(engine::InputBindings::Describe("Web"), "Q");
}

TEST_F(ControlsTest, StartUpAppliesInvertedLookAndToggledAim) {
    // Settings are loaded before Install, which copies them into Input. holdToAim is turned round
    // on the way: false there becomes a toggle of true on "Aim".
    engine::Settings::LoadFromString(R"({"accessibility": {"invertY": true, "holdToAim": false}})");
    ControlBindings::Install();
    EXPECT_TRUE(Input::invertY());
    EXPECT_TRUE(Input::buttonToggle("Aim"));
    Input::QueueKey(engine::KeyCode::Mouse1, true);
    // A frame between press and release makes this a full tap; with a plain held button "Aim"
    // would be off after the second frame.
    Frame();
    Input::QueueKey(engine::KeyCode::Mouse1, false);
    Frame();
    EXPECT_TRUE(Input::GetButton("Aim"));  // tapped on, stays on
}

TEST_F(ControlsTest, ControllerButtonOfAVirtualButton) {
    VirtualButton* climb = MakeButton("Climb", {0.5f, 0.2f});
    // The field is a plain int, hence the cast. No key is queued in this test, so the press can
    // come only from the controller.
    climb->gamepadButton = static_cast<int>(engine::GamepadButton::LeftStick);
    Frame();  // the mapping is made when it starts
    engine::Gamepad::SetButton(7, engine::GamepadButton::LeftStick, true);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Climb"));
}

}  // namespace
}  // namespace pkg
