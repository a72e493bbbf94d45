// Selectable: pointer state, interactability through canvas groups, and the state colour of the target.
#include "engine/ui/selectable.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui.h"

namespace engine {

Selectable::Selectable() {
    if (Engine::Exists()) InstallUI(Engine::Current());
}

// The component's own switch is not enough: the object must be active and the canvas groups must
// allow interaction.
bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && gameObject() &&
           CanvasGroup::AllowsInteraction(*gameObject());
}

// The order is the precedence. A pressed object stays Pressed when the pointer slides off it,
// until OnPointerUp arrives.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

// UISystem::EndFrame calls this after pointer routing, which is why the pointer handlers only set
// flags and leave the colour alone.
void Selectable::ApplyTransition() {
    Graphic* g = TargetGraphic();
    if (!g) return;
    if (transition != SelectableTransition::ColorTint) {
        // White removes a tint left from an earlier ColorTint setting.
        g->SetTint(Color(1.0f));
        return;
    }
    Color c = colors.normalColor;
    switch (currentSelectionState()) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    g->SetTint(c * colors.colorMultiplier);
}

void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button == PointerButton::Left) pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData& data) {
    if (data.button == PointerButton::Left) pointerDown_ = false;
}

// UISystem skips disabled components, both for pointer events and for transitions. The flags would
// therefore miss their exit and up events, and the colour has to be refreshed here.
void Selectable::OnDisable() {
    pointerInside_ = pointerDown_ = false;
    ApplyTransition();
}

REFLECT_DEFINE(Selectable)

}  // namespace engine
