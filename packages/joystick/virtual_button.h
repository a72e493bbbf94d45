// VirtualButton: an on-screen button for a named input button ("Rope", "Web", "Fire", "Jump", ...). It holds
// the name while a finger (or the mouse) presses it, through a virtual input source of its own, so the game
// reads GetButtonDown / GetButton / GetButtonUp the same from the screen, the desktop key and the controller.
// When it starts it binds its desktop key (the player's rebinding of the name, when one is saved, wins) and
// its controller button. A UI Button on the same object is clicked when the name is pressed by key or
// controller, so HUD buttons work from the keyboard too.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/input/key_code.h"
#include "engine/ui/event_system.h"

namespace pkg {

class VirtualButton : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler {
public:
    std::string buttonName = "Fire";
    engine::KeyCode key = engine::KeyCode::None;  // None: the default key of the name (ControlBindings)
    int gamepadButton = -1;     // an engine::GamepadButton value; -1: the default controller mapping only
    engine::Event<> onPressed;  // pressed on the screen, by key or by controller
    engine::Event<> onReleased;

    bool isPressed() const { return pressedByPointer_; }  // held on the screen right now
    // Presses and lets go as a finger would (scene scripts: a one-time press at start).
    void Press();
    void Release();

    void Awake() override;
    // Binds the name (fields are final by now): registers it, its key unless a rebinding is saved, and its
    // controller button.
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

private:
    int source_ = 0;
    bool pressedByPointer_ = false;
    bool heldBefore_ = false;  // the name was held last frame by another device
};

REFLECT_OUT_OF_LINE(VirtualButton, FIELD(buttonName), FIELD(key), FIELD(gamepadButton),
                    PROP_RO(isPressed, [](Self& b) { return b.isPressed(); }), OP(Press), OP(Release))

}  // namespace pkg
