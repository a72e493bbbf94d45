// Selectable: the base of the interactive widgets (Button, Toggle, Slider). It tracks whether a pointer is
// over it or pressing it, decides whether it is interactable (its own flag and the canvas groups above),
// and tints its target graphic with the colour of its state.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/types.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
enum class SelectableTransition { None, ColorTint };
REFLECT_ENUM(SelectionState, Normal, Highlighted, Pressed, Disabled)
REFLECT_ENUM(SelectableTransition, None, ColorTint)

struct ColorBlock {
    Color normalColor{1.0f};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;  // 1..5, brightens every state colour
};

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    Selectable();

    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // none: the Graphic on the same object, if any

    // Its own flag and every canvas group above allow interaction, and it is active and enabled.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    // The graphic the state colour goes to (targetGraphic or the own one).
    Graphic* TargetGraphic() const;
    // Applies the state colour to the target graphic now (the UI step does it every frame).
    void ApplyTransition();

    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnDisable() override;

private:
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};

REFLECT_OUT_OF_LINE(Selectable, FIELD(interactable), FIELD(transition), FIELD(targetGraphic),
                    PROP_RO(currentSelectionState, [](Self& s) { return s.currentSelectionState(); }),
                    PROP_RO(isInteractable, [](Self& s) { return s.IsInteractable(); }))

}  // namespace engine
