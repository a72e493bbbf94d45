// Fingers over frames: phases, one phase change per frame, motion, the mouse finger and tap counts.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input.h"
#include "support/test_support.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class TouchTest : public ::testing::Test {
protected:
    // Input keeps its state in statics, so it is reset on both sides of a test; otherwise a finger
    // left down would show up in the next one.
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    static void Frame() { Input::BeginFrame(kFrame); }
    // Phases in index order, so one comparison checks both the number of touches and the phase of
    // each.
    static std::vector<TouchPhase> Phases() {
        std::vector<TouchPhase> out;
        for (int i = 0; i < Input::touchCount(); ++i) out.push_back(Input::GetTouch(i).phase);
        return out;
    }
    testing_support::LogCapture log_;
};

using P = TouchPhase;

TEST_F(TouchTest, FingerGoesThroughBeganMovedStationaryEndedThenDisappears) {
    Input::QueueTouch(3, P::Began, {100, 200});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, P::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 200));

    // Queued events take effect at the next BeginFrame. Both moves land in one frame: from (100,
    // 200) to (120, 190) gives a delta of (20, -10).
    Input::QueueTouch(3, P::Moved, {110, 195});
    Input::QueueTouch(3, P::Moved, {120, 190});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, P::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, -10));  // moves of one frame add up

    // No event arrived, but the finger is still down: it stays listed and its delta goes back to
    // zero.
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, P::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

    // A lifted finger is reported as Ended for one whole frame and is dropped by the BeginFrame
    // after that.
    Input::QueueTouch(3, P::Ended, {120, 190});
    Frame();
    EXPECT_EQ(Phases(), std::vector<P>{P::Ended});
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// Both events are queued before the first frame, but a finger changes phase once per frame, so
// Ended is held back until the second.
TEST_F(TouchTest, TapBetweenTwoFramesIsNeverLost) {
    Input::QueueTouch(0, P::Began, {5, 5});
    Input::QueueTouch(0, P::Ended, {5, 5});
    Frame();
    EXPECT_EQ(Phases(), std::vector<P>{P::Began});
    Frame();
    EXPECT_EQ(Phases(), std::vector<P>{P::Ended});
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(TouchTest, SecondTapOfTheSameIdAfterALiftWaitsForTheNextFrame) {
    Input::QueueTouch(0, P::Began, {5, 5});
    Frame();
    // The lift uses up this frame's phase change for id 0, so the new Began stays queued for the
    // following frame.
    Input::QueueTouch(0, P::Ended, {5, 5});
    Input::QueueTouch(0, P::Began, {8, 8});
    Frame();
    EXPECT_EQ(Phases(), std::vector<P>{P::Ended});
    Frame();
    ASSERT_EQ(Phases(), std::vector<P>{P::Began});
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(8, 8));
    EXPECT_EQ(Input::GetTouch(0).tapCount, 2);  // same spot, quickly: a double tap
}

TEST_F(TouchTest, SeveralFingersKeepTouchDownOrderAndIgnoreStrayEvents) {
    Input::QueueTouch(7, P::Moved, {1, 1});  // never began: ignored
    Input::QueueTouch(2, P::Began, {10, 10});
    Input::QueueTouch(1, P::Began, {20, 20});
    Input::QueueTouch(2, P::Began, {30, 30});  // already down: ignored
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // Index follows the order of touching down, not the id: finger 2 came first and sits before
    // finger 1.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 10));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    Input::QueueTouch(2, P::Canceled, {10, 10});
    Frame();
    // The canceled finger keeps its slot for this frame, so finger 1 is still at index 1.
    EXPECT_EQ(Phases(), (std::vector<P>{P::Canceled, P::Stationary}));
}

TEST_F(TouchTest, OutOfRangeIndexLogsOnceAndReadsCanceled) {
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
    EXPECT_EQ(Input::GetTouch(5).phase, P::Canceled);
    EXPECT_EQ(log_.errors().size(), 1u);
    EXPECT_TRUE(log_.HasError("GetTouch(0)"));
}

TEST_F(TouchTest, MouseFingerFollowsTheLeftButtonOnlyWhenEmulationIsOn) {
    Input::QueueMousePosition({50, 60});
    Input::QueueMouseButton(0, true);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);  // off by default
    // Releases the button before emulation goes on, so that the next press is a fresh one.
    Input::QueueMouseButton(0, false);
    Frame();

    Input::SetSimulateTouchWithMouse(true);
    Input::QueueMouseButton(0, true);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, Input::kMouseFingerId);
    EXPECT_EQ(Input::GetTouch(0).phase, P::Began);
    // The position was queued before emulation was on; the mouse finger starts from the last known
    // pointer position.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(50, 60));
    Input::QueueMousePosition({70, 60});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, P::Moved);
    // 70 - 50 gives 20 along x, counted from where the button went down.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, 0));
    Input::QueueMouseButton(0, false);
    Frame();
    EXPECT_EQ(Phases(), std::vector<P>{P::Ended});
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
}  // namespace engine
