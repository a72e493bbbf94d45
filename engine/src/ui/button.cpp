// Button: clicks, bindings to named operations, and the simulated click of scenarios.
#include "engine/ui/button.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Turns pointer clicks into calls of the onClick listeners. A left click passes through Press,
// which drops it while the button is inactive or not interactable. BindOperation adds a listener
// that calls an operation by name on a component. SimulateClick does not fire onClick itself: it
// sends a click through the event system at the button's centre, so an element lying on top can
// take it, and logs why a click missed.
void Button::BindOperation(Component* target, const std::string& op) {
    if (!target) {
        Debug::LogError("Button '{}': binding of \"{}\" to a missing target ignored",
                        gameObject() ? gameObject()->Path() : "?", op);
        return;
    }
    Ref<Component> ref(target);
    // The listener keeps a Ref and asks it at each click, so a target that is gone makes the click
    // do nothing. The name is also looked up at click time, so an unknown operation is reported on
    // the click and not when it is bound.
    onClick.Add(target, [ref, op] {
        Component* t = ref.get();
        if (!t) return;
        if (!Registry::Call(Value::FromObject(t), op, {}))
            Debug::LogError("Button: {} on '{}' has no operation \"{}\"", t->GetType().name,
                            t->gameObject() ? t->gameObject()->Path() : "?", op);
    });
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick();
}

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    Press();
}

bool Button::SimulateClick() {
    GameObject* g = gameObject();
    const std::string path = g ? g->Path() : "?";
    if (!g || !isActiveAndEnabled()) {
        Debug::LogWarning("Button '{}': click ignored, the button is not active", path);
        return false;
    }
    if (!IsInteractable()) {
        Debug::LogWarning("Button '{}': click ignored, the button is not interactable", path);
        return false;
    }
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt) {
        Debug::LogWarning("Button '{}': click ignored, the object has no RectTransform", path);
        return false;
    }
    // Lay out first, or the centre below could come from sizes and positions that are out of date.
    Canvas::ForceUpdateCanvases();
    const Vector2 centre(rt->TransformPoint(Vector3(rt->rect().center(), 0.0f)));
    GameObject* clicked = EventSystem::SimulateClick(centre);
    if (clicked == g) return true;
    if (clicked)
        Debug::LogWarning("Button '{}': the click at ({:.0f}, {:.0f}) went to '{}', which lies over it", path,
                          centre.x, centre.y, clicked->Path());
    else if (GameObject* hit = EventSystem::Raycast(centre))
        Debug::LogWarning("Button '{}': the click at ({:.0f}, {:.0f}) was caught by '{}'", path, centre.x,
                          centre.y, hit->Path());
    else
        Debug::LogWarning("Button '{}': nothing under its centre ({:.0f}, {:.0f}) takes pointers", path,
                          centre.x, centre.y);
    return false;
}

REFLECT_DEFINE(Button)

}  // namespace engine
