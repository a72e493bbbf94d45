// VirtualButton: holding the named button from the screen, binding its key and controller button, and
// relaying key presses to a UI button on the same object.
#include "packages/joystick/virtual_button.h"

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/input/input_bindings.h"
#include "engine/input/input_system.h"
#include "engine/io/prefs.h"
#include "engine/ui/button.h"
#include "packages/joystick/control_bindings.h"

namespace pkg {

void VirtualButton::Awake() {
    engine::InstallInput(engine::Engine::Current());
    // The source number marks the presses that come from this button. Start, Press and Release all
    // pass it on, so it has to exist before any of them runs.
    source_ = engine::Input::NewVirtualSource();
}

void VirtualButton::Start() {
    if (buttonName.empty()) {
        engine::Debug::LogError("VirtualButton on '{}' has no button name; it does nothing",
                                gameObject()->Path());
        return;
    }
    // Passes the current state rather than false, so a press that arrived before Start is kept.
    engine::Input::SetVirtualButton(buttonName, pressedByPointer_, source_);  // registers the name
    const std::string saved = std::string(engine::InputBindings::kPrefsPrefix) + buttonName;
    // A saved rebinding replaces the whole default step: neither the key field nor the default key
    // is added to it.
    if (engine::Prefs::HasKey(saved)) {
        engine::InputBindings::Apply(buttonName, engine::Prefs::GetString(saved));
    } else {
        const engine::KeyCode k =
            key != engine::KeyCode::None ? key : ControlBindings::DefaultKey(buttonName);
        // Starts from the keys the name already has and adds one, so the existing bindings stay in
        // the list that is bound again. If "Fire" already has Mouse0 and LeftControl, its default
        // key Mouse0 is found and nothing changes; with key set to E the list grows to three.
        std::vector<engine::KeyCode> keys = engine::Input::GetButtonKeys(buttonName);
        if (k != engine::KeyCode::None && std::find(keys.begin(), keys.end(), k) == keys.end()) {
            keys.push_back(k);
            engine::Input::BindButton(buttonName, keys);
        }
    }
    // The range check guards the cast to the enum; -1 skips the mapping.
    if (gamepadButton >= 0 && gamepadButton < engine::kGamepadButtonCount)
        engine::Gamepad::MapButton({static_cast<engine::GamepadButton>(gamepadButton), buttonName});
}

void VirtualButton::Press() {
    // A second press during a hold is ignored, so onPressed fires once per hold. The flag is set
    // before the event, so a listener already sees isPressed() as true.
    if (pressedByPointer_ || buttonName.empty()) return;
    pressedByPointer_ = true;
    engine::Input::SetVirtualButton(buttonName, true, source_);
    onPressed();
}

void VirtualButton::Release() {
    if (!pressedByPointer_) return;
    pressedByPointer_ = false;
    engine::Input::SetVirtualButton(buttonName, false, source_);
    onReleased();
}

void VirtualButton::Update() {
    // While the pointer holds the button, Press and Release raise the events themselves, so
    // polling is skipped.
    if (buttonName.empty() || pressedByPointer_) return;
    // Pressed by a key or a controller (not by this button's own finger): tell the listeners and click a
    // UI button on the same object.
    if (engine::Input::GetButtonDown(buttonName) && !heldBefore_) {
        onPressed();
        if (auto* b = GetComponent<engine::Button>()) b->Press();
    }
    // heldBefore_ is set only by this polling. When a finger lifts, Release has already raised
    // onReleased, and the false flag keeps the same release from being reported again here.
    if (engine::Input::GetButtonUp(buttonName) && heldBefore_) onReleased();
    heldBefore_ = engine::Input::GetButton(buttonName);
}

void VirtualButton::OnDisable() {
    // A disabled button may not get its pointer-up, so the hold is ended here; otherwise the name
    // would stay pressed. Release does nothing when no pointer holds it.
    Release();
    heldBefore_ = false;
}

void VirtualButton::OnDestroy() { engine::Input::ClearVirtual(source_); }

void VirtualButton::OnPointerDown(engine::PointerEventData& data) {
    if (data.button == engine::PointerButton::Left) Press();
}

void VirtualButton::OnPointerUp(engine::PointerEventData& data) {
    if (data.button == engine::PointerButton::Left) Release();
}

REFLECT_DEFINE(VirtualButton)

}  // namespace pkg
