// VirtualLookArea: picking the finger that lands on no control, and its drag as look motion.
#include "packages/joystick/virtual_look_area.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/ui/event_system.h"

namespace pkg {

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;

void VirtualLookArea::Awake() {
    engine::InstallInput(engine::Engine::Current());
    source_ = Input::NewVirtualSource();
}

void VirtualLookArea::Update() {
    // Runs after the frame's pointer routing, so a finger that began this frame has met the controls already.
    Vector2 motion(0.0f);
    const int count = Input::touchCount();
    bool fingerSeen = false;
    for (int i = 0; i < count; ++i) {
        const engine::Touch t = Input::GetTouch(i);
        if (finger_ == kNoFinger && t.phase == TouchPhase::Began) {
            const engine::PointerEventData* p = engine::EventSystem::GetPointer(t.fingerId);
            const bool taken = p && (p->pointerPress || p->pointerDrag);
            if (!taken) finger_ = t.fingerId;
        }
        if (t.fingerId != finger_) continue;
        fingerSeen = true;
        if (t.phase != TouchPhase::Began) motion += t.deltaPosition;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) finger_ = kNoFinger;
    }
    if (!fingerSeen) finger_ = kNoFinger;  // lifted unseen (a reset of the input)
    const float density = (dotsPerInch > 0.0f ? dotsPerInch : 96.0f) / 96.0f;
    Write(motion * (sensitivity / density));
}

void VirtualLookArea::Write(Vector2 v) {
    if (v == lastDelta_) return;
    lastDelta_ = v;
    Input::SetVirtualAxis("Mouse X", v.x, source_);
    Input::SetVirtualAxis("Mouse Y", v.y, source_);
}

void VirtualLookArea::OnDisable() {
    finger_ = kNoFinger;
    Write(Vector2(0.0f));
}

void VirtualLookArea::OnDestroy() { Input::ClearVirtual(source_); }

REFLECT_DEFINE(VirtualLookArea)

}  // namespace pkg
