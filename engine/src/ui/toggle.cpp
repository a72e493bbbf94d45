// Toggle: the on/off state, its notification and the check graphic.
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"

namespace engine {

// The state and the graphic are updated before the callback, so handlers see the new state.
// Setting the current state again notifies nobody.
void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    UpdateGraphic();
    onValueChanged(on);
}

// Refreshes the graphic even when the state is unchanged.
void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    UpdateGraphic();
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() { UpdateGraphic(); }

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

REFLECT_DEFINE(Toggle)

}  // namespace engine
