// Widgets: slider values (clamping, whole numbers, notifications, dragging along the track, the fill), the
// scroll view's normalized position and change events, and toggles.
#include <vector>

#include "ui_fixture.h"

namespace engine::ui_test {
namespace {

// Builds live widgets under a canvas on the 1280 x 720 screen, drives them by setters, simulated
// pointers and queued input, and checks the results against the layout geometry. The slider and
// scroll fixtures append what onValueChanged delivers to changes_, so a test can count
// notifications as well as read values. EventSystem::Simulate calls take effect at once, whereas
// queued input and the scroll view's change reports need an engine_.Step first. Expected
// coordinates follow from the centred anchors, so moving or resizing a fixture element changes the
// numbers in its tests.
class SliderTest : public UITest {
protected:
    SliderTest() {
        canvas_ = MakeCanvas();
        // Centred on a 1280 x 720 screen, the track spans x 440 to 840 and y 350 to 370; the
        // pointer positions and the fill edges expected below depend on this.
        RectTransform* rt = Element("Slider", canvas_->gameObject(), {0.5f, 0.5f}, {400, 20});
        rt->gameObject()->AddComponent<Image>();  // the track's background takes the pointer
        slider_ = rt->gameObject()->AddComponent<Slider>();
        // Starts with no size of its own; Stretch then makes it cover the track, so the fill's
        // width is a fraction of the full 400 units.
        RectTransform* fillArea = Element("Fill Area", rt->gameObject(), {0, 0}, {0, 0});
        fillArea->Stretch();
        fill_ = Element("Fill", fillArea->gameObject(), {0, 0}, {0, 0});
        fill_->gameObject()->AddComponent<Image>();
        slider_->fillRect = fill_;
        slider_->onValueChanged += [this](float v) { changes_.push_back(v); };
    }
    Canvas* canvas_ = nullptr;
    Slider* slider_ = nullptr;
    RectTransform* fill_ = nullptr;
    std::vector<float> changes_;
};

// The setters run in sequence on one slider, so each step starts from the value the previous one
// left.
TEST_F(SliderTest, ValuesAreClampedAndRoundedAndOnlyChangesNotify) {
    slider_->SetMinValue(0);
    slider_->SetMaxValue(10);
    struct Case {
        // With whole set, the result is both rounded and kept in 0 to 10: 3.6 becomes 4, and -0.4
        // becomes 0.
        bool whole;
        float in, out;
    } cases[] = {
        {false, 3.3f, 3.3f}, {false, -5.0f, 0.0f}, {false, 12.0f, 10.0f}, {true, 3.4f, 3.0f},
        {true, 3.6f, 4.0f},  {true, 10.4f, 10.0f}, {true, -0.4f, 0.0f},
    };
    for (const Case& c : cases) {
        slider_->SetWholeNumbers(c.whole);
        slider_->SetValue(c.in);
        EXPECT_FLOAT_EQ(slider_->value(), c.out) << c.in << (c.whole ? " whole" : "");
    }
    // Drops the notifications of the loop above. Its last case left the value at 0, which is what
    // makes the next SetValue a non-change.
    changes_.clear();
    slider_->SetValue(0.0f);  // unchanged: no notification
    EXPECT_TRUE(changes_.empty());
    slider_->SetValueWithoutNotify(5.0f);
    EXPECT_TRUE(changes_.empty());
    slider_->SetMaxValue(2.0f);  // the value follows a narrower range, and says so
    EXPECT_FLOAT_EQ(slider_->value(), 2.0f);
    // Exactly one entry: the silent 5 left none, and narrowing the range to 2 reported the clamped
    // value once.
    EXPECT_EQ(changes_, std::vector<float>{2.0f});
}

// 12.5 in the range 10 to 20 is (12.5 - 10) / 10 = 0.25, and a quarter of the 400-unit track is
// 100.
TEST_F(SliderTest, FillFollowsTheNormalizedValue) {
    slider_->SetMinValue(10);
    slider_->SetMaxValue(20);
    slider_->SetValue(12.5f);
    EXPECT_FLOAT_EQ(slider_->normalizedValue(), 0.25f);
    EXPECT_NEAR(fill_->WorldRect().width, 100.0f, 1e-3f);
    slider_->direction = SliderDirection::RightToLeft;
    // The direction is a plain field, so the visuals are refreshed by hand after it is assigned.
    // The fill then grows from the right edge at 840, and its left edge lies at 840 - 100 = 740.
    slider_->UpdateVisuals();
    EXPECT_NEAR(fill_->WorldRect().xMin(), 640.0f + 200.0f - 100.0f, 1e-3f);
}

// The slider keeps its initial range of 0 to 1 here, so the value equals the fraction of the
// track: (540 - 440) / 400 = 0.25 and (740 - 440) / 400 = 0.75.
TEST_F(SliderTest, PressingAndDraggingAlongTheTrackSetsTheValue) {
    EventSystem::SimulatePointerDown(3, {540, 360});  // a quarter of the way along
    EXPECT_NEAR(slider_->value(), 0.25f, 1e-4f);
    EventSystem::SimulatePointerMove(3, {740, 365});
    EXPECT_NEAR(slider_->value(), 0.75f, 1e-4f);
    EventSystem::SimulatePointerMove(3, {2000, 365});  // beyond the end
    EXPECT_FLOAT_EQ(slider_->value(), 1.0f);
    EventSystem::SimulatePointerUp(3, {2000, 365});
    slider_->interactable = false;
    // A press at the left end would give 0 on an interactable slider; the value has to stay at 1.
    EventSystem::SimulatePointerDown(3, {440, 360});
    EventSystem::SimulatePointerUp(3, {440, 360});
    EXPECT_FLOAT_EQ(slider_->value(), 1.0f);
    // One notification each for 0.25, 0.75 and 1; the release and the presses on the disabled
    // slider add none.
    EXPECT_EQ(changes_.size(), 3u);
}

// A 200-unit-high view over 1000 units of content, which leaves 800 units of travel. The
// constructor steps one frame after wiring everything, so tests begin from a settled layout with
// the top in view.
class ScrollRectTest : public UITest {
protected:
    ScrollRectTest() {
        Canvas* canvas = MakeCanvas();
        RectTransform* view = Element("Scroll View", canvas->gameObject(), {0.5f, 0.5f}, {200, 200});
        view->gameObject()->AddComponent<Image>();
        view->gameObject()->AddComponent<RectMask2D>();
        scroll_ = view->gameObject()->AddComponent<ScrollRect>();
        content_ = Element("Content", view->gameObject(), {0, 1}, {200, 1000});
        // Anchored along the view's top edge with the pivot at the content's own top, so
        // anchoredPosition.y is the distance scrolled down from the top. The zero width in the
        // size delta below makes the content as wide as the view.
        content_->SetAnchors({0, 1}, {1, 1});
        content_->SetPivot({0.5f, 1});
        content_->SetSizeDelta({0, 1000});
        content_->SetAnchoredPosition({0, 0});  // the top of the list in view
        scroll_->content = content_;
        scroll_->horizontal = false;
        scroll_->movementType = ScrollMovementType::Clamped;
        // Horizontal scrolling is off, so only the vertical part is recorded.
        scroll_->onValueChanged += [this](Vector2 p) { changes_.push_back(p.y); };
        engine_.Step(kFrame);
    }
    ScrollRect* scroll_ = nullptr;
    RectTransform* content_ = nullptr;
    std::vector<float> changes_;
};

// Position 1 is the top and 0 the bottom, so the offset is (1 - normalized) * 800: 0.25 gives 600.
TEST_F(ScrollRectTest, NormalizedPositionReadsAndMovesTheContent) {
    EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 1.0f, 1e-4f);  // top in view
    struct Case {
        float normalized, anchoredY;
    } cases[] = {{0.0f, 800.0f}, {0.5f, 400.0f}, {1.0f, 0.0f}, {0.25f, 600.0f}};
    for (const Case& c : cases) {
        scroll_->SetVerticalNormalizedPosition(c.normalized);
        EXPECT_NEAR(content_->anchoredPosition().y, c.anchoredY, 1e-3f) << c.normalized;
        EXPECT_NEAR(scroll_->verticalNormalizedPosition(), c.normalized, 1e-4f);
    }
}

// The report comes with the engine step, not from the setter. A later step without movement must
// not repeat it.
TEST_F(ScrollRectTest, EveryChangeIsReportedOnceInTheFrame) {
    changes_.clear();
    engine_.Step(kFrame);
    EXPECT_TRUE(changes_.empty());  // nothing moved
    scroll_->SetVerticalNormalizedPosition(0.5f);
    engine_.Step(kFrame);
    ASSERT_EQ(changes_.size(), 1u);
    EXPECT_NEAR(changes_[0], 0.5f, 1e-4f);
    engine_.Step(kFrame);
    EXPECT_EQ(changes_.size(), 1u);
}

TEST_F(ScrollRectTest, DraggingScrollsAndClampingStopsAtTheEnds) {
    EventSystem::SimulatePointerDown(0, {640, 300});
    EventSystem::SimulatePointerMove(0, {640, 320});
    EventSystem::SimulatePointerMove(0, {640, 400});  // the drag began at 320: the content follows by 80
    EXPECT_NEAR(content_->anchoredPosition().y, 80.0f, 1e-3f);
    // Measured from the drag's start this is 200 - 320 = -120, which is above the top and so ends
    // at 0. The pointer has also left the view, whose lower edge is at y 260, yet the drag
    // continues.
    EventSystem::SimulatePointerMove(0, {640, 200});  // pulling down past the top: clamped
    EXPECT_NEAR(content_->anchoredPosition().y, 0.0f, 1e-3f);
    EventSystem::SimulatePointerUp(0, {640, 200});
    scroll_->SetVerticalNormalizedPosition(2.0f);  // out of range is clamped by the next frame
    engine_.Step(kFrame);
    EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 1.0f, 1e-3f);
}

// The pointer is placed over the centre of the view because the wheel acts on what lies under it.
// Halfway is an offset of 400, and one notch down adds the sensitivity.
TEST_F(ScrollRectTest, WheelMovesByTheSensitivity) {
    scroll_->SetVerticalNormalizedPosition(0.5f);
    Input::QueueMousePosition({640, 360});
    Input::QueueScroll({0, -1});  // towards the user: further down the list
    engine_.Step(kFrame);
    EXPECT_NEAR(content_->anchoredPosition().y, 400.0f + scroll_->scrollSensitivity, 1e-3f);
}

using ToggleTest = UITest;

// Each MouseClick spans two frames and flips the state once, from on to off and back. The
// graphic's enabled flag follows the state.
TEST_F(ToggleTest, ClickFlipsAndShowsTheCheckMark) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = Element("Toggle", canvas->gameObject(), {0.5f, 0.5f}, {40, 40});
    rt->gameObject()->AddComponent<Image>();
    Toggle* t = rt->gameObject()->AddComponent<Toggle>();
    RectTransform* check = Element("Check", rt->gameObject(), {0.5f, 0.5f}, {20, 20});
    t->graphic = check->gameObject()->AddComponent<Image>();
    std::vector<bool> seen;
    t->onValueChanged += [&](bool on) { seen.push_back(on); };
    t->SetIsOn(true);
    MouseClick({640, 360});
    EXPECT_FALSE(t->isOn());
    EXPECT_FALSE(t->graphic->enabled());
    MouseClick({640, 360});
    EXPECT_TRUE(t->isOn());
    // The list begins with the first click's result, so the SetIsOn(true) before it must not have
    // added an entry.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace engine::ui_test
