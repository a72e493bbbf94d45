// Button: a Selectable that raises onClick when clicked while interactable. Scene builders bind clicks to
// callbacks or to named operations of components; scenarios click it through the normal pointer routing.
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    // Adds a listener that calls the operation `op` (no arguments) of `target` by name; an unknown operation
    // logs one error line at the click. The listener ends with the target.
    void BindOperation(Component* target, const std::string& op);

    // Presses and releases a pointer at the button's centre now, through the normal routing (so a panel
    // lying over it takes the click instead, and a disabled or inactive button ignores it). True when this
    // button clicked; otherwise a warning names what happened.
    bool SimulateClick();
    // What a click does: raises onClick when active and interactable.
    void Press();

    void OnPointerClick(PointerEventData& data) override;
};

REFLECT_OUT_OF_LINE(Button, BASE(Selectable), OP(SimulateClick), OP(Press))

}  // namespace engine
