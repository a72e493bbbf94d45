// Frames nobody draws: the UI leaves the state colours and the draw list to the next drawn frame, yet
// pointers keep landing on the layout as it is, and the drawn frame shows the state the pointer left behind.
#include "engine/render/ui_draw_list.h"
#include "ui_fixture.h"

namespace engine::ui_test {
namespace {

bool g_drawn = false;
bool FrameDrawn() { return g_drawn; }

class UndrawnFrameTest : public UITest {
protected:
    UndrawnFrameTest() {
        g_drawn = false;
        engine_.SetDrawCheck(&FrameDrawn);
        canvas_ = MakeCanvas();
    }
    ~UndrawnFrameTest() override { engine_.SetDrawCheck(nullptr); }
    // Steps `undrawn` frames nobody draws, then one drawn frame; returns the drawn frame's quads.
    const std::vector<UIQuad>& DrawAfter(int undrawn) {
        for (int i = 0; i < undrawn; ++i) {
            engine_.Step(kFrame);
            EXPECT_TRUE(UIDrawList::Current().quads().empty()) << "an undrawn frame leaves no quads";
        }
        g_drawn = true;
        engine_.Step(kFrame);
        g_drawn = false;
        return UIDrawList::Current().quads();
    }
    Canvas* canvas_ = nullptr;
};

TEST_F(UndrawnFrameTest, TheDrawnFrameShowsTheStateColourThePointerLeftOnFramesNobodyDrew) {
    Button* b = MakeButton("Button", canvas_->gameObject(), {0.5f, 0.5f}, {100, 100}, nullptr);
    const Vector2 centre = Centre(static_cast<RectTransform*>(b->transform()));
    struct Step {
        Vector2 mouse;
        int button;  // -1: unchanged, 0: released, 1: pressed
        Color expected;
    } steps[] = {
        {centre, -1, b->colors.highlightedColor},
        {centre, 1, b->colors.pressedColor},
        {{10, 10}, 0, b->colors.normalColor},
        {centre, -1, b->colors.highlightedColor},
    };
    for (const Step& s : steps) {
        Input::QueueMousePosition(s.mouse);
        if (s.button >= 0) Input::QueueMouseButton(0, s.button == 1);
        engine_.Step(kFrame);  // the pointer's frame, not drawn
        const std::vector<UIQuad>& quads = DrawAfter(2);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].color, s.expected * b->colors.colorMultiplier);
    }
}

TEST_F(UndrawnFrameTest, AButtonMovedOnFramesNobodyDrewTakesTheClickWhereItNowIs) {
    int clicks = 0;
    Button* b = MakeButton("Button", canvas_->gameObject(), {0.5f, 0.5f}, {100, 100}, &clicks);
    auto* rt = static_cast<RectTransform*>(b->transform());
    engine_.Step(kFrame);
    const Vector2 before = Centre(rt);
    rt->SetAnchoredPosition(Vector2(300.0f, -200.0f));
    engine_.Step(kFrame);
    MouseClick(before);
    EXPECT_EQ(clicks, 0) << "the button left that place";
    MouseClick(Centre(rt));
    EXPECT_EQ(clicks, 1);
    // Hidden on a frame nobody draws, it takes no click either.
    b->gameObject()->SetActive(false);
    engine_.Step(kFrame);
    MouseClick(Centre(rt));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::ui_test
