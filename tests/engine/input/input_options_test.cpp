// Player options of the input state: toggled buttons, inverted look, and the editable text form of bindings.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/input_bindings.h"
#include "support/test_support.h"

namespace engine {
namespace {

// Drives the input state frame by frame and checks the player's options on top of it: latching
// buttons, inverted look and bindings written as text. Queued events become visible at the next
// Input::BeginFrame, so the tests queue, run a frame and then read. Input is shared static state,
// so the fixture resets it before and after each test.
constexpr float kFrame = 1.0f / 60.0f;

class InputOptionsTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    static void Frame() { Input::BeginFrame(kFrame); }
    // Takes two frames, so the press and the release are each seen in a frame of their own.
    static void Tap(KeyCode k) {
        Input::QueueKey(k, true);
        Frame();
        Input::QueueKey(k, false);
        Frame();
    }
    testing_support::LogCapture log_;
};

TEST_F(InputOptionsTest, ToggledButtonLatchesOnEachPress) {
    Input::BindButton("Aim", {KeyCode::Mouse1});
    Input::SetButtonToggle("Aim", true);
    Input::QueueKey(KeyCode::Mouse1, true);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Aim"));
    Input::QueueKey(KeyCode::Mouse1, false);
    Frame();
    EXPECT_TRUE(Input::GetButton("Aim"));  // released the key, still aiming
    EXPECT_FALSE(Input::GetButtonUp("Aim"));
    // The second press clears the latch, and the release that follows must not set it again.
    Tap(KeyCode::Mouse1);
    EXPECT_FALSE(Input::GetButton("Aim"));
    Input::SetButtonToggle("Aim", false);
    Input::QueueKey(KeyCode::Mouse1, true);
    Frame();
    Input::QueueKey(KeyCode::Mouse1, false);
    Frame();
    EXPECT_FALSE(Input::GetButton("Aim"));  // back to hold
}

TEST_F(InputOptionsTest, InvertYFlipsMouseMotion) {
    Input::SetInvertY(true);
    Input::QueueMouseMotion({0, 10});
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -10 * Input::kMouseAxisScale);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

TEST_F(InputOptionsTest, BindingTextRoundTripsForButtonsAndAxes) {
    // A button lists its keys separated by spaces. An axis lists negative/positive pairs, so A is
    // -1 and D is +1.
    EXPECT_EQ(InputBindings::Describe("Fire"), "Mouse0 LeftControl");
    EXPECT_EQ(InputBindings::Describe("Horizontal"), "A/D LeftArrow/RightArrow");
    ASSERT_TRUE(InputBindings::Apply("Rope", "e  R"));  // any case, any spacing
    EXPECT_EQ(InputBindings::Describe("Rope"), "E R");
    ASSERT_TRUE(InputBindings::Apply("Horizontal", "J/L"));
    Input::QueueKey(KeyCode::L, true);
    Frame();
    EXPECT_GT(Input::GetAxisRaw("Horizontal"), 0.0f);
    Input::QueueKey(KeyCode::L, false);
    Frame();
    Input::QueueKey(KeyCode::R, true);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Rope"));
}

TEST_F(InputOptionsTest, MalformedBindingTextIsReportedAndChangesNothing) {
    struct Case {
        const char* name;
        // In order: an unknown key after a valid one, a pair without its positive key, a lone key
        // after a valid pair, and an empty name.
        const char* text;
    } cases[] = {{"Fire", "Mouse0 Banana"}, {"Horizontal", "A/"}, {"Horizontal", "A/D Q"}, {"", "E"}};
    for (const Case& c : cases) EXPECT_FALSE(InputBindings::Apply(c.name, c.text)) << c.text;
    EXPECT_EQ(log_.errors().size(), 4u);
    EXPECT_TRUE(log_.HasError("Banana"));
    // Mouse0 alone was valid text, so this shows that a bad later part leaves the whole binding as
    // it was.
    EXPECT_EQ(InputBindings::Describe("Fire"), "Mouse0 LeftControl");
    EXPECT_EQ(InputBindings::Describe("Horizontal"), "A/D LeftArrow/RightArrow");
}

TEST_F(InputOptionsTest, EmptyTextUnbindsButton) {
    ASSERT_TRUE(InputBindings::Apply("Jump", ""));
    Input::QueueKey(KeyCode::Space, true);
    Frame();
    EXPECT_FALSE(Input::GetButton("Jump"));
}

}  // namespace
}  // namespace engine
