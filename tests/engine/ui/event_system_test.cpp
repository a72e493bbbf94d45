// Pointer routing: the topmost raycast target takes the click, canvas groups block or pass pointers as set,
// disabled buttons ignore clicks, simulated clicks go through the same routing, and the event sequence of
// presses, drags, hovers and touches.
#include "engine/ui/event_system.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ui_fixture.h"

namespace engine::ui_test {
namespace {

// Records every pointer event it receives as "Name:Event".
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IInitializePotentialDragHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IScrollHandler {
public:
    // Not owned. MakeRecorder points every recorder at the fixture's one log, so the order of
    // events between objects is kept.
    std::vector<std::string>* log = nullptr;
    // Uses the log without a null check, so the pointer must be set before the first event
    // arrives.
    void Add(const char* what) { log->push_back(name() + ":" + what); }
    void OnPointerEnter(PointerEventData&) override { Add("Enter"); }
    void OnPointerExit(PointerEventData&) override { Add("Exit"); }
    void OnPointerDown(PointerEventData&) override { Add("Down"); }
    void OnPointerUp(PointerEventData&) override { Add("Up"); }
    void OnPointerClick(PointerEventData&) override { Add("Click"); }
    void OnInitializePotentialDrag(PointerEventData&) override { Add("InitDrag"); }
    void OnBeginDrag(PointerEventData&) override { Add("BeginDrag"); }
    void OnDrag(PointerEventData&) override { Add("Drag"); }
    void OnEndDrag(PointerEventData&) override { Add("EndDrag"); }
    void OnScroll(PointerEventData&) override { Add("Scroll"); }
};

using Log = std::vector<std::string>;

class EventSystemTest : public UITest {
protected:
    EventSystemTest() { canvas_ = MakeCanvas(); }
    GameObject* root() { return canvas_->gameObject(); }
    // The Image gives the object a graphic for the pointer to hit; the recorder only listens. The
    // log is attached before any frame runs.
    Recorder* MakeRecorder(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 size) {
        RectTransform* rt = Element(name, parent, anchor, size);
        rt->gameObject()->AddComponent<Image>();
        Recorder* r = rt->gameObject()->AddComponent<Recorder>();
        r->log = &log;
        return r;
    }
    Canvas* canvas_ = nullptr;
    // Holds the recorded pointer events. The similarly named log_ used in some tests is searched
    // for log messages instead.
    Log log;
};

TEST_F(EventSystemTest, TopmostButtonTakesTheClickAndTheOneBelowDoesNot) {
    int below = 0, above = 0;
    // With offsets of -50 and 50 and a width of 200, this button covers x from 490 to 690 and the
    // other from 590 to 790. So x = 640 lies in both and x = 560 only in this one.
    Button* a = MakeButton("Below", root(), {0.5f, 0.5f}, {200, 100}, &below, {-50, 0});
    Button* b =
        MakeButton("Above", root(), {0.5f, 0.5f}, {200, 100}, &above, {50, 0});  // later sibling: on top
    MouseClick({640, 360});                                                      // where both overlap
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    MouseClick({560, 360});  // only the lower one there
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 1);
    // Sibling order decides: moving the lower one to the end puts it on top.
    a->transform()->SetAsLastSibling();
    MouseClick({640, 360});
    EXPECT_EQ(below, 2);
    (void)b;
}

TEST_F(EventSystemTest, HigherSortingOrderCanvasIsOnTopWhateverItsAge) {
    int back = 0, front = 0;
    Canvas* overlay = MakeCanvas("Overlay", 5);  // created first but sorted above
    canvas_->sortingOrder = 0;
    MakeButton("Front", overlay->gameObject(), {0.5f, 0.5f}, {100, 100}, &front);
    // Same spot as the front button and added after it, so only the canvas orders, 5 against 0,
    // can give the click to the front one.
    MakeButton("Back", root(), {0.5f, 0.5f}, {100, 100}, &back);
    MouseClick({640, 360});
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);
}

TEST_F(EventSystemTest, CanvasGroupBlocksOrPassesPointersAsSetWhateverItsAlpha) {
    int clicks = 0;
    MakeButton("Button", root(), {0.5f, 0.5f}, {100, 100}, &clicks);
    RectTransform* panel = Element("Panel", root(), {0.5f, 0.5f}, {400, 400});
    panel->gameObject()->AddComponent<Image>();
    // The group sits on the panel, which is a sibling of the button and not its parent. Its
    // settings therefore change what the panel does with the pointer, never the button itself.
    CanvasGroup* group = panel->gameObject()->AddComponent<CanvasGroup>();
    struct Case {
        float alpha;
        bool blocks;
        int clicksAfter;
    } cases[] = {
        {1.0f, true, 0},   // an opaque panel over the button catches the click
        {0.0f, true, 0},   // invisible but blocking: still catches it
        {1.0f, false, 1},  // visible but passing: the button gets it
        {0.0f, false, 2},
    };
    for (const Case& c : cases) {
        group->alpha = c.alpha;
        group->blocksRaycasts = c.blocks;
        MouseClick({640, 360});
        // The expected value is a running total over the cases: the first two clicks add nothing,
        // the last two add one each.
        EXPECT_EQ(clicks, c.clicksAfter) << "alpha " << c.alpha << " blocks " << c.blocks;
    }
    // A graphic that is no raycast target lets pointers through as well.
    group->blocksRaycasts = true;
    // The group blocks again here, so only the image's own flag can let this click through and
    // raise the total from 2 to 3.
    panel->gameObject()->GetComponent<Image>()->raycastTarget = false;
    MouseClick({640, 360});
    EXPECT_EQ(clicks, 3);
}

TEST_F(EventSystemTest, DisabledButtonIgnoresClicksButStillCoversWhatIsBelow) {
    int below = 0, disabled = 0;
    MakeButton("Below", root(), {0.5f, 0.5f}, {300, 300}, &below);
    // Added later than the larger button and centred on it, so it is on top at the point that is
    // clicked.
    Button* b = MakeButton("Disabled", root(), {0.5f, 0.5f}, {100, 100}, &disabled);
    b->interactable = false;
    MouseClick({640, 360});
    EXPECT_EQ(disabled, 0);
    // Neither counter moves: the disabled button takes the hit and does nothing, and the click
    // does not fall through to the one below.
    EXPECT_EQ(below, 0);
    EXPECT_EQ(b->currentSelectionState(), SelectionState::Disabled);
    // The simulated click reports failure through its return value and leaves the reason in the
    // log.
    EXPECT_FALSE(b->SimulateClick());
    EXPECT_TRUE(log_.Has("not interactable"));
    // A group that forbids interaction disables the buttons below it too.
    b->interactable = true;
    // The button's own flag is on again, so the group alone decides. It sits on the same object,
    // which shows that a group also governs the object it is attached to.
    CanvasGroup* g = b->gameObject()->AddComponent<CanvasGroup>();
    g->interactable = false;
    MouseClick({640, 360});
    EXPECT_EQ(disabled, 0);
    g->interactable = true;
    // Allowing interaction again is enough to revive the button; its own flag was not touched in
    // between.
    MouseClick({640, 360});
    EXPECT_EQ(disabled, 1);
}

TEST_F(EventSystemTest, SimulateClickFiresOnceThroughTheRouting) {
    int clicks = 0;
    // Placed off centre, at 0.2 * 1280 = 256 and 0.8 * 720 = 576, so the simulated click has to
    // work out the button's position and cannot succeed by hitting the middle of the screen.
    Button* b = MakeButton("Ok", root(), {0.2f, 0.8f}, {120, 40}, &clicks);
    EXPECT_TRUE(b->SimulateClick());
    EXPECT_EQ(clicks, 1);
    // The same operation called by name through the registry, without arguments. The counter
    // proves that it really clicked.
    EXPECT_TRUE(Registry::Call(Value::FromObject(b), "SimulateClick", {}).has_value());
    EXPECT_EQ(clicks, 2);

    // A panel lying over the button takes the click; the button reports it and does not fire.
    RectTransform* cover = Element("Cover", root(), {0.2f, 0.8f}, {300, 300});
    cover->gameObject()->AddComponent<Image>();
    EXPECT_FALSE(b->SimulateClick());
    EXPECT_EQ(clicks, 2);
    // The log names the object that was in the way.
    EXPECT_TRUE(log_.Has("Cover"));

    // An inactive button is not clicked at all.
    cover->gameObject()->SetActive(false);
    b->gameObject()->SetActive(false);
    EXPECT_FALSE(b->SimulateClick());
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, ButtonBindsToANamedOperation) {
    int relayed = 0;
    Button* b = MakeButton("Relay", root(), {0.5f, 0.5f}, {100, 100}, nullptr);
    // Lies away from the relay button, so its counter can rise only through the binding and not by
    // a direct hit.
    Button* target = MakeButton("Target", root(), {0.1f, 0.1f}, {10, 10}, &relayed);
    b->BindOperation(target, "Press");  // any reflected operation without arguments
    // An unknown name produces an error in the log that mentions it, but the valid binding next to
    // it still runs.
    b->BindOperation(target, "NoSuchOperation");
    EXPECT_TRUE(b->SimulateClick());
    EXPECT_EQ(relayed, 1);
    EXPECT_TRUE(log_.HasError("NoSuchOperation"));
    Destroy(target->gameObject());
    // The step lets the destruction take effect before the next click.
    engine_.Step(kFrame);
    // The click itself still succeeds; the bound operation simply no longer runs, and the count
    // stays at 1.
    EXPECT_TRUE(b->SimulateClick());  // the listener ended with its target
    EXPECT_EQ(relayed, 1);
}

TEST_F(EventSystemTest, PressDragReleaseSequenceOnOneObject) {
    MakeRecorder("Pad", root(), {0.5f, 0.5f}, {400, 400});
    // Each change of input gets a frame of its own, which fixes the order of the entries. The pad
    // covers x from 440 to 840, so the pointer stays on it throughout.
    Input::QueueMousePosition({640, 360});
    engine_.Step(kFrame);
    Input::QueueMouseButton(0, true);
    engine_.Step(kFrame);
    Input::QueueMousePosition({645, 360});  // under the drag threshold: no drag yet
    engine_.Step(kFrame);
    // 60 pixels from the press point: this frame brings both the begin and the first drag event,
    // and the next move brings the second.
    Input::QueueMousePosition({700, 360});
    engine_.Step(kFrame);
    Input::QueueMousePosition({720, 360});
    engine_.Step(kFrame);
    Input::QueueMouseButton(0, false);
    engine_.Step(kFrame);
    // The click is still sent after a drag, because the same object was pressed, dragged and
    // released on. The end of the drag comes after the click.
    EXPECT_EQ(log, (Log{"Pad:Enter", "Pad:Down", "Pad:InitDrag", "Pad:BeginDrag", "Pad:Drag", "Pad:Drag",
                        "Pad:Up", "Pad:Click", "Pad:EndDrag"}));
}

TEST_F(EventSystemTest, DraggingAListThatHoldsAButtonNeverClicksIt) {
    // The list handles drags; the button inside it handles clicks only.
    Recorder* list = MakeRecorder("List", root(), {0.5f, 0.5f}, {400, 400});
    int clicks = 0;
    MakeButton("Item", list->gameObject(), {0.5f, 0.5f}, {100, 100}, &clicks);
    // The simulated calls take effect at once: no frame is stepped before the results are checked.
    // The first argument is the pointer id, and it must stay the same for the whole gesture.
    EventSystem::SimulatePointerDown(1, {640, 360});
    // The button handles no drags, so the drag goes to the list above it. Both moves of 30 pixels
    // arrive there as drag events.
    EventSystem::SimulatePointerMove(1, {640, 330});
    EventSystem::SimulatePointerMove(1, {640, 300});
    EventSystem::SimulatePointerUp(1, {640, 360});  // released back over the button
    // Unlike a drag on a single object, here the pressed button and the dragged list differ. The
    // press therefore loses its click even though the pointer comes back over the button.
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "List:Drag"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "List:EndDrag"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "List:Click"), 0);
}

TEST_F(EventSystemTest, ReleasingAwayFromThePressedButtonDoesNotClick) {
    int clicks = 0;
    MakeButton("Button", root(), {0.5f, 0.5f}, {100, 100}, &clicks);
    Input::QueueMousePosition({640, 360});
    Input::QueueMouseButton(0, true);
    engine_.Step(kFrame);
    // The move and the release are queued for the same frame, so the pointer has left the button
    // when the release is handled.
    Input::QueueMousePosition({100, 100});
    Input::QueueMouseButton(0, false);
    engine_.Step(kFrame);
    // One more frame, so a click that came late would be caught too.
    engine_.Step(kFrame);
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, HoverHighlightsAndPressDarkensTheTarget) {
    Button* b = MakeButton("Button", root(), {0.5f, 0.5f}, {100, 100}, nullptr);
    Image* image = b->GetComponent<Image>();
    Input::QueueMousePosition({640, 360});
    // Only the position has changed, so hovering alone must highlight.
    engine_.Step(kFrame);
    EXPECT_EQ(b->currentSelectionState(), SelectionState::Highlighted);
    EXPECT_EQ(image->tint(), b->colors.highlightedColor);
    Input::QueueMouseButton(0, true);
    engine_.Step(kFrame);
    EXPECT_EQ(b->currentSelectionState(), SelectionState::Pressed);
    EXPECT_EQ(image->tint(), b->colors.pressedColor);
    Input::QueueMouseButton(0, false);
    Input::QueueMousePosition({10, 10});
    // Two frames pass before the check, so the release and the move away have both been handled by
    // then.
    engine_.Step(kFrame);
    engine_.Step(kFrame);
    EXPECT_EQ(b->currentSelectionState(), SelectionState::Normal);
    EXPECT_EQ(image->color, Color(1.0f));  // the tint never touches the colour itself
}

TEST_F(EventSystemTest, EnterAndExitWalkTheHierarchyOnlyWhereItChanges) {
    Recorder* outer = MakeRecorder("Outer", root(), {0.5f, 0.5f}, {400, 400});
    MakeRecorder("Inner", outer->gameObject(), {0.5f, 0.5f}, {100, 100});
    Input::QueueMousePosition({500, 360});  // outer only
    engine_.Step(kFrame);
    Input::QueueMousePosition({640, 360});  // into the inner one: the outer stays entered
    engine_.Step(kFrame);
    Input::QueueMousePosition({50, 50});  // out of both
    engine_.Step(kFrame);
    // Moving into the inner object gives the outer one no exit, since it is an ancestor of the new
    // target. On the way out the inner object exits before the outer.
    EXPECT_EQ(log, (Log{"Outer:Enter", "Inner:Enter", "Inner:Exit", "Outer:Exit"}));
}

TEST_F(EventSystemTest, TouchTapClicksAndEachFingerIsItsOwnPointer) {
    int left = 0, right = 0;
    MakeButton("Left", root(), {0.25f, 0.5f}, {100, 100}, &left);
    MakeButton("Right", root(), {0.75f, 0.5f}, {100, 100}, &right);
    // The anchors put the buttons at 0.25 * 1280 = 320 and 0.75 * 1280 = 960. Both fingers go down
    // in the same frame, under the ids 0 and 1.
    Input::QueueTouch(0, TouchPhase::Began, {320, 360});
    Input::QueueTouch(1, TouchPhase::Began, {960, 360});
    engine_.Step(kFrame);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0));
    // Only finger 0 lifts, so only the left button may click; the press of finger 1 lives on until
    // its own end.
    Input::QueueTouch(0, TouchPhase::Ended, {320, 360});
    engine_.Step(kFrame);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 0);  // still held
    Input::QueueTouch(1, TouchPhase::Ended, {960, 360});
    engine_.Step(kFrame);
    EXPECT_EQ(right, 1);
}

TEST_F(EventSystemTest, MaskClipsHitsAndInactiveObjectsAreNotHit) {
    RectTransform* view = Element("View", root(), {0.5f, 0.5f}, {200, 200});
    view->gameObject()->AddComponent<RectMask2D>();
    int inside = 0, outside = 0;
    MakeButton("Inside", view->gameObject(), {0.5f, 0.5f}, {50, 50}, &inside);
    // Centred at y = 360 + 150 = 510 and 50 high, it spans 485 to 535, while the mask ends at 460.
    // No part of it can be hit.
    MakeButton("Outside", view->gameObject(), {0.5f, 0.5f}, {50, 50}, &outside, {0, 150});  // beyond the mask
    // Null means that nothing at all was hit: the view has a mask but no graphic that could catch
    // the pointer.
    EXPECT_EQ(EventSystem::Raycast({640, 510}), nullptr);
    MouseClick({640, 510});
    EXPECT_EQ(outside, 0);
    MouseClick({640, 360});
    EXPECT_EQ(inside, 1);
    // Deactivating the parent takes the button inside with it, at the very point that was clicked
    // before.
    view->gameObject()->SetActive(false);
    EXPECT_EQ(EventSystem::Raycast({640, 360}), nullptr);
}

TEST_F(EventSystemTest, WheelScrollsTheHandlerAboveTheHit) {
    Recorder* list = MakeRecorder("List", root(), {0.5f, 0.5f}, {400, 400});
    RectTransform* item = Element("Item", list->gameObject(), {0.5f, 0.5f}, {100, 100});
    // The item has a graphic but handles no scrolling. It takes the hit, and the event climbs to
    // the nearest handler above, the list.
    item->gameObject()->AddComponent<Image>();
    Input::QueueMousePosition({640, 360});
    Input::QueueScroll({0, 1});
    engine_.Step(kFrame);
    // One wheel movement must arrive exactly once.
    EXPECT_EQ(std::count(log.begin(), log.end(), "List:Scroll"), 1);
}

}  // namespace
}  // namespace engine::ui_test
