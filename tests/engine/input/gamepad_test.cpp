// Controllers: the dead zone, the mapping of a state to named values, and a controller driving the named
// axes and buttons through the input state alongside the keyboard.
#include "engine/input/gamepad.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "support/test_support.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class GamepadTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    static void Frame() { Input::BeginFrame(kFrame); }
    testing_support::LogCapture log_;
};

TEST_F(GamepadTest, DeadZoneIsRadialAndRescaled) {
    struct Case {
        Vector2 in, out;
    } cases[] = {
        {{0.1f, 0.1f}, {0, 0}},        // inside the dead zone (length 0.14)
        {{0.2f, 0.0f}, {0, 0}},        // on its edge
        {{0.6f, 0.0f}, {0.5f, 0}},     // (0.6 - 0.2) / 0.8
        {{1.0f, 0.0f}, {1.0f, 0}},     // full tilt stays full
        {{0.0f, -1.5f}, {0, -1.0f}},   // over-long reads clamp to 1
        {{0.6f, 0.8f}, {0.6f, 0.8f}},  // a full diagonal keeps its direction
    };
    for (const Case& c : cases) {
        const Vector2 got = Gamepad::ApplyDeadZone(c.in);
        EXPECT_NEAR(got.x, c.out.x, 1e-5f) << c.in.x << "," << c.in.y;
        EXPECT_NEAR(got.y, c.out.y, 1e-5f) << c.in.x << "," << c.in.y;
    }
}

TEST_F(GamepadTest, DefaultMappingTurnsSticksTriggersAndFaceButtonsIntoNames) {
    GamepadState s;
    s.axes[int(GamepadAxis::LeftX)] = 0.6f;
    s.axes[int(GamepadAxis::LeftY)] = -0.8f;  // full tilt forward-right (device y is down)
    s.axes[int(GamepadAxis::RightX)] = -1.0f;
    s.axes[int(GamepadAxis::RightTrigger)] = 0.8f;
    s.axes[int(GamepadAxis::LeftTrigger)] = 0.3f;  // below the press threshold
    s.buttons[int(GamepadButton::A)] = true;
    s.buttons[int(GamepadButton::X)] = true;
    s.buttons[int(GamepadButton::DPadRight)] = true;
    const GamepadOutput out = Gamepad::Map(s, Gamepad::axisBindings(), Gamepad::buttonBindings());
    EXPECT_FLOAT_EQ(out.axes.at("Horizontal"), 1.6f);  // stick plus d-pad; Input clamps the sum
    EXPECT_FLOAT_EQ(out.axes.at("Vertical"), 0.8f);
    EXPECT_FLOAT_EQ(out.axes.at("Mouse X"), -1.0f);
    EXPECT_EQ(out.buttons, (std::vector<std::string>{"Fire", "Jump", "Submit", "Web"}));
}

TEST_F(GamepadTest, ControllerDrivesNamedAxesAndButtonsWithEdges) {
    Gamepad::Connect(4, "Pad");
    Gamepad::SetAxis(4, GamepadAxis::LeftY, -1.0f);
    Gamepad::SetButton(4, GamepadButton::B, true);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);  // analog sources are not smoothed
    EXPECT_TRUE(Input::GetButtonDown("Rope"));
    Frame();
    EXPECT_TRUE(Input::GetButton("Rope"));
    EXPECT_FALSE(Input::GetButtonDown("Rope"));

    Gamepad::SetAxis(4, GamepadAxis::LeftY, 0.05f);  // back in the dead zone
    Gamepad::SetButton(4, GamepadButton::B, false);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_TRUE(Input::GetButtonUp("Rope"));
}

TEST_F(GamepadTest, KeyboardAndControllerAddUpAndUnplugReleasesEverything) {
    Gamepad::SetButton(1, GamepadButton::RightShoulder, true);  // an unknown id connects itself
    Input::QueueKey(KeyCode::LeftControl, true);
    Frame();
    EXPECT_EQ(Gamepad::count(), 1);
    EXPECT_TRUE(Input::GetButton("Fire"));
    Input::QueueKey(KeyCode::LeftControl, false);
    Frame();
    EXPECT_TRUE(Input::GetButton("Fire"));  // the controller still holds it
    Gamepad::Disconnect(1);
    Frame();
    EXPECT_FALSE(Input::GetButton("Fire"));
    EXPECT_EQ(Gamepad::count(), 0);
}

TEST_F(GamepadTest, RightStickLooksAndFollowsInvertedY) {
    Gamepad::SetAxis(0, GamepadAxis::RightY, -1.0f);  // pushed up
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 1.0f);
    Input::SetInvertY(true);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
}

TEST_F(GamepadTest, CustomButtonMappingAddsOnceAndUnmaps) {
    Gamepad::MapButton({GamepadButton::Y, "Climb"});
    Gamepad::MapButton({GamepadButton::Y, "Climb"});
    int climbs = 0;
    for (const auto& b : Gamepad::buttonBindings()) climbs += b.name == "Climb";
    EXPECT_EQ(climbs, 1);
    Gamepad::SetButton(2, GamepadButton::Y, true);
    Frame();
    EXPECT_TRUE(Input::GetButton("Climb"));
    Gamepad::UnmapButton(GamepadButton::Y, "Climb");
    Frame();
    EXPECT_FALSE(Input::GetButton("Climb"));
}

}  // namespace
}  // namespace engine
