// VehicleInput: bindings of the vehicle controls and safe reads of named input.
#include "packages/vehicles/vehicle_input.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/math/mathf.h"

namespace pkg {

using engine::Gamepad;
using engine::Input;
using engine::KeyCode;

namespace {

// Compares names only, so a "Gas" entry on some other controller axis also counts as bound and
// keeps the default trigger mapping out.
bool HasAxisBinding(const std::string& name) {
    for (const auto& b : Gamepad::axisBindings())
        if (b.name == name) return true;
    return false;
}

// Both the button and the name must match: B bound to another name, or "Boost" on another button,
// still returns false, so one button can carry several names.
bool HasButtonBinding(engine::GamepadButton button, const std::string& name) {
    for (const auto& b : Gamepad::buttonBindings())
        if (b.button == button && b.name == name) return true;
    return false;
}

}  // namespace

void VehicleInput::EnsureBindings() {
    // With no engine running the frame step is skipped, but the bindings below are still made.
    if (engine::Engine::Exists()) engine::InstallInput(engine::Engine::Current());  // the input frame step
    if (!Input::HasButton("Boost")) Input::BindButton("Boost", {KeyCode::LeftShift});
    if (!Input::HasButton("Handbrake")) Input::BindButton("Handbrake", {KeyCode::Space});
    if (!Input::HasButton("Descend")) Input::BindButton("Descend", {KeyCode::C, KeyCode::LeftAlt});
    // Controller: the mapping is shared by every device and survives until Input::Reset.
    if (!HasAxisBinding("Gas")) {
        // The one test for "Gas" covers both triggers, which are mapped as a pair.
        Gamepad::MapAxis({engine::GamepadAxis::RightTrigger, "Gas"});
        Gamepad::MapAxis({engine::GamepadAxis::LeftTrigger, "Brake"});
    }
    if (!HasButtonBinding(engine::GamepadButton::B, "Boost"))
        Gamepad::MapButton({engine::GamepadButton::B, "Boost"});
    if (!HasButtonBinding(engine::GamepadButton::A, "Handbrake"))
        Gamepad::MapButton({engine::GamepadButton::A, "Handbrake"});
    if (!HasButtonBinding(engine::GamepadButton::LeftShoulder, "Descend"))
        Gamepad::MapButton({engine::GamepadButton::LeftShoulder, "Descend"});
}

float VehicleInput::Axis(std::string_view name) { return Input::HasAxis(name) ? Input::GetAxis(name) : 0.0f; }

// The && short-circuits, so GetButton is reached only for a name that is bound.
bool VehicleInput::Button(std::string_view name) { return Input::HasButton(name) && Input::GetButton(name); }

bool VehicleInput::ButtonDown(std::string_view name) {
    return Input::HasButton(name) && Input::GetButtonDown(name);
}

float VehicleInput::Throttle() {
    // Clamped after summing, because keys and trigger can add up: Vertical 1 plus Gas 1 gives 2,
    // cut to 1, while Gas 1 against Brake 1 cancels to 0.
    return engine::Mathf::Clamp(Axis("Vertical") + Axis("Gas") - Axis("Brake"), -1.0f, 1.0f);
}

float VehicleInput::Steering() { return engine::Mathf::Clamp(Axis("Horizontal"), -1.0f, 1.0f); }

}  // namespace pkg
