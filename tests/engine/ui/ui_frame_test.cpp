// Where the UI sits in the frame: pointers are routed right after input, against the layout the last frame
// drew, so what a click handler destroys is gone at the end of the click's own frame; the UI's halves run in
// their named slots beside input and the renderer.
#include "ui_fixture.h"

#include "engine/render/render_system.h"

namespace engine::ui_test {
namespace {

// Counts the Updates of its object into a number that outlives it.
class UpdateCounter : public Component {
public:
    int* updates = nullptr;
    void Update() override { ++*updates; }
};

TEST_F(UITest, WhatAClickHandlerDestroysIsGoneAtTheEndOfTheClickFrameWithNoUpdateAfterIt) {
    Canvas* canvas = MakeCanvas();
    int clicks = 0, updates = 0;
    Button* button = MakeButton("Close", canvas->gameObject(), Vector2(0.5f), Vector2(200, 80), &clicks);
    GameObject* panel = GameObject::Create("Panel");
    panel->AddComponent<UpdateCounter>()->updates = &updates;
    Ref<GameObject> panelRef(panel);
    button->onClick += [panel] { Destroy(panel); };
    engine_.Step(kFrame);  // the frame that first draws the button

    Input::QueueMousePosition(Centre(static_cast<RectTransform*>(button->transform())));
    Input::QueueMouseButton(0, true);
    engine_.Step(kFrame);
    const int updatesBeforeRelease = updates;
    Input::QueueMouseButton(0, false);
    engine_.Step(kFrame);  // the release: click, handler, and the destroy flush all in this frame
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(panelRef);
    engine_.Step(kFrame);
    EXPECT_EQ(updates, updatesBeforeRelease + 1);  // the release frame's own Update, none after it
}

TEST_F(UITest, APointerLandsOnWhatTheLastFrameDrewNotOnWhatThisFrameShowsLater) {
    Canvas* canvas = MakeCanvas();
    int firstClicks = 0, secondClicks = 0;
    Button* first = MakeButton("First", canvas->gameObject(), Vector2(0.5f), Vector2(200, 80), &firstClicks);
    Button* second =
        MakeButton("Second", canvas->gameObject(), Vector2(0.5f), Vector2(200, 80), &secondClicks);
    second->gameObject()->SetActive(false);
    // The first button's handler shows the second one on top of it, at the same place.
    first->onClick += [second] { second->gameObject()->SetActive(true); };
    engine_.Step(kFrame);
    MouseClick(Centre(static_cast<RectTransform*>(first->transform())));
    EXPECT_EQ(firstClicks, 1);
    EXPECT_EQ(secondClicks, 0);
    MouseClick(Centre(static_cast<RectTransform*>(first->transform())));
    EXPECT_EQ(firstClicks, 1);
    EXPECT_EQ(secondClicks, 1);  // drawn on top since the end of the frame that showed it
}

TEST_F(UITest, TheUIRunsInItsSlotsBesideInputVisibilityAndTheRenderer) {
    InstallRendering(engine_);
    MakeCanvas();  // installs the UI (and input)
    EXPECT_EQ(engine_.subsystemNames(),
              (std::vector<std::string>{"Input", "UIInput", "Visibility", "UI", "Render"}));
}

}  // namespace
}  // namespace engine::ui_test
