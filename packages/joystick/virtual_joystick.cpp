// VirtualJoystick: pointer tracking, the stick value within the radius and dead zone, and the knob.
#include "packages/joystick/virtual_joystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"

namespace pkg {

using engine::Vector2;

// A positive radius wins. Otherwise a 200 by 120 rectangle gives 60, and the floor of 1 covers an
// empty one. The result is always above zero, which Follow needs because it divides by it.
float VirtualJoystick::usedRadius() const {
    if (radius > 0.0f) return radius;
    const auto* rt = dynamic_cast<const engine::RectTransform*>(transform());
    if (!rt) return 1.0f;
    const Vector2 size = rt->rect().size();
    return std::max(1.0f, std::min(size.x, size.y) * 0.5f);
}

void VirtualJoystick::Awake() {
    engine::InstallInput(engine::Engine::Current());
    source_ = engine::Input::NewVirtualSource();
}

void VirtualJoystick::Start() {
    // Register the names so the game can read them before the first touch (a finger may be down already).
    engine::Input::SetVirtualAxis(horizontalAxis, value_.x, source_);
    engine::Input::SetVirtualAxis(verticalAxis, value_.y, source_);
}

void VirtualJoystick::OnDisable() { Release(); }
void VirtualJoystick::OnDestroy() { engine::Input::ClearVirtual(source_); }

void VirtualJoystick::OnPointerDown(engine::PointerEventData& data) {
    if (isHeld() || data.button != engine::PointerButton::Left) return;  // one finger steers
    const auto* rt = dynamic_cast<const engine::RectTransform*>(transform());
    if (!rt) return;
    // Remembering the pointer ties the drag and release handlers to this finger; others are
    // ignored until it lifts.
    pointerId_ = data.pointerId;
    centre_ = rt->rect().center();
    Vector2 local;
    // In Floating mode the landing point becomes the centre, so the first reading is 0. In Fixed
    // mode a press away from the middle deflects the stick at once.
    if (mode == JoystickMode::Floating && rt->ScreenPointToLocal(data.position, local)) centre_ = local;
    Follow(data.position);
}

void VirtualJoystick::OnInitializePotentialDrag(engine::PointerEventData& data) {
    // Without the threshold, small movements reach OnDrag too, so the stick answers from the first
    // bit of travel.
    data.useDragThreshold = false;
}

void VirtualJoystick::OnDrag(engine::PointerEventData& data) {
    if (data.pointerId == pointerId_) Follow(data.position);
}

void VirtualJoystick::OnPointerUp(engine::PointerEventData& data) {
    if (data.pointerId == pointerId_) Release();
}

void VirtualJoystick::Follow(Vector2 screenPoint) {
    const auto* rt = dynamic_cast<const engine::RectTransform*>(transform());
    Vector2 local;
    // If the point can't be converted, the last value stays in force.
    if (!rt || !rt->ScreenPointToLocal(screenPoint, local)) return;
    // With a radius of 60, a point 30 units right of the centre gives (0.5, 0), and one 120 units
    // away is shortened from length 2 to (1, 0).
    Vector2 v = (local - centre_) / usedRadius();
    const float length = glm::length(v);
    if (length > 1.0f) v /= length;
    // length is still the distance before shortening. The dead zone cuts without rescaling: at
    // 0.1, a length of 0.08 reads 0 and 0.12 stays 0.12. The 0.99 cap keeps full deflection
    // readable whatever deadZone is set to.
    Write(length < std::clamp(deadZone, 0.0f, 0.99f) ? Vector2(0.0f) : v);
}

void VirtualJoystick::Write(Vector2 v) {
    value_ = v;
    engine::Input::SetVirtualAxis(horizontalAxis, v.x, source_);
    engine::Input::SetVirtualAxis(verticalAxis, v.y, source_);
    if (engine::RectTransform* knob = handle.get()) {
        const auto* rt = dynamic_cast<const engine::RectTransform*>(transform());
        const Vector2 rectCentre = rt ? rt->rect().center() : Vector2(0.0f);
        // The anchored position counts from the rectangle's centre, so a floating centre has to be
        // added as an offset. The knob uses the limited value and therefore never leaves the
        // radius.
        knob->SetAnchoredPosition(centre_ - rectCentre + v * usedRadius());
    }
}

void VirtualJoystick::Release() {
    pointerId_ = kNoPointer;
    const auto* rt = dynamic_cast<const engine::RectTransform*>(transform());
    // The centre is reset before Write, which places the knob from it; otherwise a floating knob
    // would rest where the finger first landed.
    centre_ = rt ? rt->rect().center() : Vector2(0.0f);
    Write(Vector2(0.0f));
}

REFLECT_DEFINE(VirtualJoystick)

}  // namespace pkg
