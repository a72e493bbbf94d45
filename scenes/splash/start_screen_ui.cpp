// Builders of the start-up screens' widgets.
#include "scenes/splash/start_screen_ui.h"

namespace scenes::start_ui {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {
// Creates the widgets of the start-up screens, with MakeElement as the common base for labels,
// buttons and the progress bar. Objects come from CreateUIObject, and callers get back the
// component or object they go on to configure. Rect casts without a check, so it may be used only
// on objects whose transform is a RectTransform, as those made here are.
RectTransform* Rect(GameObject* g) { return static_cast<RectTransform*>(g->transform()); }
}  // namespace

GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* g = engine::CreateUIObject(name, nullptr);
    g->SetLayer(5);  // "UI"
    g->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return g;
}

GameObject* MakePanel(const std::string& name, GameObject* parent, Color color) {
    GameObject* g = engine::CreateUIObject(name, parent);
    Rect(g)->Stretch();
    g->AddComponent<engine::Image>()->color = color;
    return g;
}

RectTransform* MakeElement(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
    RectTransform* rt = Rect(engine::CreateUIObject(name, parent));
    // With both anchors on the parent's centre, the size delta is the element's full size and the
    // position is an offset from that centre. The splash title at y 280 with height 90 thus covers
    // y 235 to 325, inside the canvas top at 360.
    rt->SetAnchors(Vector2(0.5f), Vector2(0.5f));
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

engine::Text* MakeLabel(const std::string& name, GameObject* parent, const std::string& text, int fontSize,
                        Vector2 position, Vector2 size, Color color) {
    RectTransform* rt = MakeElement(name, parent, position, size);
    auto* label = rt->gameObject()->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->color = color;
    // A label lets pointer hits through, so the text on a button does not block the button's own
    // face.
    label->raycastTarget = false;
    return label;
}

engine::Button* MakeButton(const std::string& name, GameObject* parent, const std::string& label,
                           Vector2 position, Vector2 size) {
    RectTransform* rt = MakeElement(name, parent, position, size);
    rt->gameObject()->AddComponent<engine::Image>()->color = Color(0.95f, 0.62f, 0.1f, 1.0f);
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    // The label takes the button's size and centre, which keeps its text in the middle of the
    // face.
    engine::Text* text =
        MakeLabel("Text", rt->gameObject(), label, 28, Vector2(0.0f), size, Color(0.08f, 0.08f, 0.1f, 1.0f));
    (void)text;
    return button;
}

engine::Slider* MakeProgressBar(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
    RectTransform* track = MakeElement(name, parent, position, size);
    track->gameObject()->AddComponent<engine::Image>()->color = Color(0.15f, 0.15f, 0.2f, 1.0f);
    // The fill sits in an area stretched over the track, so its extent is measured against the
    // whole bar.
    GameObject* fillArea = engine::CreateUIObject("Fill Area", track->gameObject());
    Rect(fillArea)->Stretch();
    GameObject* fill = engine::CreateUIObject("Fill", fillArea);
    Rect(fill)->Stretch();
    fill->AddComponent<engine::Image>()->color = Color(0.2f, 0.75f, 1.0f, 1.0f);
    auto* slider = track->gameObject()->AddComponent<engine::Slider>();
    // The bar only shows progress; the player cannot drag it.
    slider->interactable = false;
    slider->fillRect = Rect(fill);
    // Set after fillRect is assigned, so there is a fill to bring to empty.
    slider->SetValueWithoutNotify(0.0f);
    return slider;
}

}  // namespace scenes::start_ui
