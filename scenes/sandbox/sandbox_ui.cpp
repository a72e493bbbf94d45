// "Sandbox.UI": builds the widget showcase and the small controller that counts clicks and shows what the
// input state reads (keyboard, mouse, controller and the on-screen controls all feed the same names).
#include "scenes/sandbox/sandbox_ui.h"

#include <string>

#include "engine/core.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "packages/joystick/virtual_button.h"
#include "packages/joystick/virtual_joystick.h"
#include "packages/tween/shortcuts.h"
#include "scenes/sandbox/sandbox_caption.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Counts clicks, mirrors the slider and shows the named input each frame.
class SandboxUIController : public engine::Component {
public:
    int clicks = 0;
    // Build fills in these references while it makes the widgets. The methods check each one
    // before use, so a missing widget just isn't updated.
    engine::Ref<engine::Text> counterText;
    engine::Ref<engine::Text> sliderText;
    engine::Ref<engine::Text> inputText;
    engine::Ref<engine::Slider> slider;
    engine::Ref<RectTransform> panel;

    // The slider already got its value in MakeSlider, before this listener existed, so ShowSlider
    // is called once by hand. Without that, the label would stay empty until the user first moves
    // the slider.
    void Start() override {
        if (slider) slider->onValueChanged.Add(this, [this](float v) { ShowSlider(v); });
        if (slider) ShowSlider(slider->value());
        SlideIn();
    }
    // The click button is bound to this method by name, so it has to stay in the OP list. The text
    // must keep the same form as the "Clicks: 0" that Build writes at first.
    void Count() {
        ++clicks;
        if (counterText) counterText->text = "Clicks: " + std::to_string(clicks);
    }
    void SlideIn() {
        if (!panel) return;
        // From below the screen to its place on real time (it also runs while paused), whole pixels only,
        // then a short attention shake.
        panel->SetAnchoredPosition({0.0f, -720.0f});
        // The tween and its callback hold this plain pointer, so the panel has to live until both
        // movements are over. The end position (0, 20) repeats the one Build gives the panel;
        // change them together.
        RectTransform* p = panel.get();
        pkg::DOAnchorPos(p, {0.0f, 20.0f}, 0.8f, true)
            .SetEase(pkg::Ease::OutBack)
            .SetUpdate(true)
            .OnComplete([p] {
                // The shake is a tween of its own, so it needs its own SetUpdate to run on real
                // time. It turns about z alone, which tilts the panel within the screen plane.
                pkg::DOShakeRotation(p, 0.6f, {0.0f, 0.0f, 6.0f}, 20, 20.0f, true).SetUpdate(true);
            });
    }
    void Update() override {
        if (!inputText) return;
        std::string s = "H " + Format(engine::Input::GetAxis("Horizontal")) + "  V " +
                        Format(engine::Input::GetAxis("Vertical"));
        // HasButton is asked first, so GetButton is called just for names the input knows. These
        // names must match those given to MakeVirtualButton.
        for (const char* b : {"Rope", "Web", "Jump", "Fire"})
            if (engine::Input::HasButton(b) && engine::Input::GetButton(b)) s += std::string("  ") + b;
        inputText->text = s;
    }

private:
    // Prints two decimals by way of whole hundredths. The sign is written separately because -5 /
    // 100 is 0 and would lose it: -0.05 becomes -5 and prints as "-0.05". The extra zero pads
    // remainders below 10, and -0.004 rounds to 0 and prints "0.00" without a minus.
    static std::string Format(float v) {
        const int hundredths = engine::Mathf::RoundToInt(v * 100.0f);
        return (hundredths < 0 ? "-" : "") + std::to_string(std::abs(hundredths) / 100) + "." +
               (std::abs(hundredths) % 100 < 10 ? "0" : "") + std::to_string(std::abs(hundredths) % 100);
    }
    void ShowSlider(float v) {
        if (sliderText) sliderText->text = "Volume " + std::to_string(engine::Mathf::RoundToInt(v));
    }
};
REFLECT(SandboxUIController, FIELD(clicks), FIELD(counterText), FIELD(sliderText), FIELD(inputText),
        FIELD(slider), FIELD(panel), OP(Count), OP(SlideIn))

const Color kPanel{0.09f, 0.12f, 0.18f, 0.92f};
const Color kAccent{0.98f, 0.62f, 0.12f, 1.0f};
const Color kButton{0.20f, 0.45f, 0.85f, 1.0f};
const Color kLight{0.93f, 0.95f, 0.98f, 1.0f};

// Both anchors are the same point, so size is the true size and position is the pivot's offset
// from that point on the parent. The cast is unchecked and relies on CreateUIObject giving its
// objects a RectTransform.
RectTransform* Rect(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 size,
                    Vector2 position, Vector2 pivot = {0.5f, 0.5f}) {
    GameObject* g = engine::CreateUIObject(name, parent);
    auto* rt = static_cast<RectTransform*>(g->transform());
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

engine::Image* Box(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 size,
                   Vector2 position, Color color) {
    auto* image = Rect(name, parent, anchor, size, position)->gameObject()->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

// Fills its whole parent, whatever size that has, so text that needs its own area is given a Rect
// box first. The zeros passed to Rect are placeholders that Stretch replaces.
engine::Text* Label(const std::string& name, GameObject* parent, const std::string& text, int size,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, Color color = kLight) {
    RectTransform* rt = Rect(name, parent, {0, 0}, {0, 0}, {0, 0});
    rt->Stretch();
    auto* t = rt->gameObject()->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = alignment;
    t->color = color;
    // Text lies on top of buttons; if it took pointer hits, it would catch them before the image
    // beneath.
    t->raycastTarget = false;
    return t;
}

engine::Slider* MakeSlider(GameObject* parent, Vector2 position) {
    engine::Image* back =
        Box("VolumeSlider", parent, {0.5f, 0.5f}, {320, 16}, position, {0.3f, 0.33f, 0.4f, 1});
    GameObject* g = back->gameObject();
    RectTransform* fillArea = Rect("Fill Area", g, {0, 0}, {0, 0}, {0, 0});
    fillArea->Stretch();
    engine::Image* fill = Box("Fill", fillArea->gameObject(), {0, 0}, {0, 0}, {0, 0}, kAccent);
    fill->rectTransform()->Stretch();  // the slider sets the x anchors from the value; y spans the track
    RectTransform* handleArea = Rect("Handle Slide Area", g, {0, 0}, {0, 0}, {0, 0});
    handleArea->Stretch();
    engine::Image* handle = Box("Handle", handleArea->gameObject(), {0, 0.5f}, {24, 32}, {0, 0}, kLight);
    // Once the anchors span the track's height, the size's y means extra height rather than
    // height. The 16 set next is added to the track's 16, which keeps the handle 32 tall.
    handle->rectTransform()->SetAnchors({0, 0}, {0, 1});
    handle->rectTransform()->SetSizeDelta({24, 16});
    auto* slider = g->AddComponent<engine::Slider>();
    slider->fillRect = fill->rectTransform();
    slider->handleRect = handle->rectTransform();
    slider->targetGraphic = handle;
    // The range comes before the value, because a slider keeps its value within its limits and 60
    // has to fit when it is set.
    slider->SetMaxValue(100.0f);
    slider->SetWholeNumbers(true);
    slider->SetValue(60.0f);
    return slider;
}

void MakeScrollList(GameObject* parent, Vector2 position) {
    engine::Image* view =
        Box("ScrollView", parent, {0.5f, 0.5f}, {260, 180}, position, {0.05f, 0.07f, 0.1f, 1});
    GameObject* g = view->gameObject();
    g->AddComponent<engine::RectMask2D>();
    // The pivot is at the top edge, so the list hangs down from the top of the view. Twenty rows
    // of 36 make it 720 tall in a view of 180, which leaves 540 to scroll. The row count is
    // repeated in both sizes and in the loop, and must be changed in all of them.
    RectTransform* content = Rect("Content", g, {0, 1}, {0, 20 * 36.0f}, {0, 0}, {0.5f, 1});
    content->SetAnchors({0, 1}, {1, 1});
    content->SetSizeDelta({0, 20 * 36.0f});
    content->SetAnchoredPosition({0, 0});
    for (int i = 0; i < 20; ++i) {
        // Row centres are 36 apart and rows are 32 tall, leaving gaps of 4: row 0 covers -2 to -34
        // and row 1 covers -38 to -70.
        engine::Image* row =
            Box("Item" + std::to_string(i), content->gameObject(), {0.5f, 1}, {0, 32},
                {0, -18.0f - 36.0f * i}, i % 2 ? Color(0.16f, 0.2f, 0.28f, 1) : Color(0.2f, 0.25f, 0.34f, 1));
        row->rectTransform()->SetAnchors({0, 1}, {1, 1});
        // With the anchors stretched across the list, a width of -12 means 12 less than the
        // parent: 248 in a view of 260.
        row->rectTransform()->SetSizeDelta({-12, 32});
        Label("Text", row->gameObject(), "Mission " + std::to_string(i + 1), 16,
              engine::TextAnchor::MiddleLeft);
    }
    auto* scroll = g->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
}

// The name serves as the label and as the input button that the readout asks for. The anchor is
// the bottom right corner, so x has to be negative to keep the button on screen.
GameObject* MakeVirtualButton(GameObject* parent, const std::string& name, Vector2 position, Color color) {
    engine::Image* img = Box(name + "Button", parent, {1, 0}, {96, 96}, position, color);
    auto* vb = img->gameObject()->AddComponent<pkg::VirtualButton>();
    vb->buttonName = name;
    Label("Label", img->gameObject(), name, 18);
    return img->gameObject();
}

void Build(engine::Scene&) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.16f, 0.2f, 0.26f, 1.0f);

    GameObject* canvasObject = engine::CreateUIObject("Canvas", nullptr);
    canvasObject->AddComponent<engine::Canvas>();
    // The controller is made before the widgets so that each can be handed to it as soon as it
    // exists.
    auto* controller = canvasObject->AddComponent<SandboxUIController>();

    // The sliding panel with the title, the counter button, the slider and the list.
    engine::Image* panel = Box("Panel", canvasObject, {0.5f, 0.5f}, {560, 560}, {0, 20}, kPanel);
    GameObject* p = panel->gameObject();
    p->AddComponent<engine::CanvasGroup>();
    controller->panel = panel->rectTransform();

    engine::Text* title = Label("Title", Rect("TitleBox", p, {0.5f, 1}, {520, 60}, {0, -42})->gameObject(),
                                "Robocity UI", 40, engine::TextAnchor::MiddleCenter, kAccent);
    engine::Shadow::EnsureOn(*title->gameObject())->effectDistance = {3, -3};
    engine::Outline* outline = engine::Outline::EnsureOn(*title->gameObject());
    outline->effectColor = Color(0, 0, 0, 0.8f);
    outline->effectDistance = {1.5f, -1.5f};

    engine::Image* buttonImage = Box("ClickButton", p, {0.5f, 1}, {220, 56}, {-130, -120}, kButton);
    auto* button = buttonImage->gameObject()->AddComponent<engine::Button>();
    Label("Label", buttonImage->gameObject(), "Click me", 22);
    button->BindOperation(controller, "Count");
    engine::Text* counter = Label(
        "Counter", Rect("CounterBox", p, {0.5f, 1}, {220, 56}, {130, -120})->gameObject(), "Clicks: 0", 24);
    engine::Shadow::EnsureOn(*counter->gameObject());
    controller->counterText = counter;

    controller->slider = MakeSlider(p, {-60, 90});
    // Left empty here; the controller's Start writes the first value.
    controller->sliderText = Label(
        "SliderValue", Rect("SliderValueBox", p, {0.5f, 0.5f}, {160, 30}, {180, 90})->gameObject(), "", 18);

    MakeScrollList(p, {-120, -110});

    // Fill bars: a looping horizontal fill and a radial cool-down.
    engine::Image* barBack =
        Box("FillBarBack", p, {0.5f, 0.5f}, {200, 24}, {150, 0}, {0.2f, 0.22f, 0.28f, 1});
    engine::Image* bar =
        Box("FillBar", barBack->gameObject(), {0.5f, 0.5f}, {200, 24}, {0, 0}, {0.3f, 0.85f, 0.4f, 1});
    bar->type = engine::ImageType::Filled;
    bar->fillMethod = engine::FillMethod::Horizontal;
    bar->fillAmount = 0.0f;
    // Restart jumps back to empty after each 2.5 s, while the cool-down below uses Yoyo and runs
    // back the way it came, 6 s for a full cycle.
    pkg::DOFillAmount(bar, 1.0f, 2.5f).SetEase(pkg::Ease::InOutSine).SetLoops(-1, pkg::LoopType::Restart);
    engine::Image* cooldown = Box("Cooldown", p, {0.5f, 0.5f}, {90, 90}, {150, -90}, kAccent);
    cooldown->type = engine::ImageType::Filled;
    cooldown->fillMethod = engine::FillMethod::Radial360;
    cooldown->fillOrigin = 2;
    pkg::DOFillAmount(cooldown, 0.0f, 3.0f).SetEase(pkg::Ease::Linear).SetLoops(-1, pkg::LoopType::Yoyo);

    // A pulsing badge, as the game's attention effects do.
    engine::Image* badge = Box("Pulse", p, {0.5f, 0}, {140, 40}, {150, 50}, {0.85f, 0.2f, 0.3f, 1});
    Label("Label", badge->gameObject(), "NEW!", 20);
    pkg::DOScale(badge->transform(), 1.2f, 1.0f)
        .SetEase(pkg::Ease::InOutSine)
        .SetLoops(-1, pkg::LoopType::Yoyo);

    // On-screen controls: the stick bottom-left, the action buttons bottom-right, and what they read.
    engine::Image* stickBase =
        Box("Joystick", canvasObject, {0, 0}, {200, 200}, {150, 150}, {1, 1, 1, 0.18f});
    auto* stick = stickBase->gameObject()->AddComponent<pkg::VirtualJoystick>();
    stick->handle = Box("Knob", stickBase->gameObject(), {0.5f, 0.5f}, {80, 80}, {0, 0}, {1, 1, 1, 0.6f})
                        ->rectTransform();
    // The stick component sits on the base, so the knob must let touches through to it.
    stick->handle->gameObject()->GetComponent<engine::Image>()->raycastTarget = false;
    // The four buttons form a square with centres 110 apart; at 96 wide, that leaves 14 between
    // them.
    MakeVirtualButton(canvasObject, "Rope", {-80, 80}, {0.9f, 0.3f, 0.3f, 0.85f});
    MakeVirtualButton(canvasObject, "Web", {-190, 80}, {0.3f, 0.6f, 0.95f, 0.85f});
    MakeVirtualButton(canvasObject, "Jump", {-80, 190}, {0.3f, 0.8f, 0.45f, 0.85f});
    MakeVirtualButton(canvasObject, "Fire", {-190, 190}, {0.95f, 0.65f, 0.2f, 0.85f});
    controller->inputText = Label(
        "InputReadout", Rect("InputBox", canvasObject, {0.5f, 0}, {600, 40}, {0, 30})->gameObject(), "", 20);
}

}  // namespace

void RegisterSandboxUIScene() {
    engine::SceneManager::RegisterScene("Sandbox.UI", -1, [](engine::Scene& scene) {
        Build(scene);
        AddSandboxCaption(
            "SANDBOX.UI  -  buttons, a slider, a scrolling list, a sliding panel and on-screen sticks");
    });
}

}  // namespace scenes
