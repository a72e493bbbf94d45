// VirtualJoystick: an on-screen stick. A finger (or the mouse) pressed on it and dragged within its radius
// gives an axis pair from -1 to 1, written to two named axes ("Horizontal"/"Vertical" by default, or "Mouse
// X"/"Mouse Y" for a look pad) through a virtual input source of its own, so it adds to the keyboard and
// controllers instead of replacing them. The knob follows the finger; letting go returns everything to 0.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace pkg {

enum class JoystickMode { Fixed, Floating };  // Floating: the centre moves to where the finger lands
REFLECT_ENUM(JoystickMode, Fixed, Floating)

class VirtualJoystick : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IInitializePotentialDragHandler,
                        public engine::IDragHandler,
                        public engine::IPointerUpHandler {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float radius = 0.0f;    // canvas units the knob may travel; 0: half the smaller side of the rectangle
    float deadZone = 0.1f;  // 0..1 of the radius that reads 0
    JoystickMode mode = JoystickMode::Fixed;
    engine::Ref<engine::RectTransform> handle;  // the knob (a child anchored at the centre), optional

    engine::Vector2 value() const { return value_; }  // this frame's stick, length <= 1
    bool isHeld() const { return pointerId_ != kNoPointer; }
    float usedRadius() const;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnInitializePotentialDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

private:
    static constexpr int kNoPointer = -1000;
    void Follow(engine::Vector2 screenPoint);
    void Write(engine::Vector2 v);
    void Release();

    int source_ = 0;
    int pointerId_ = kNoPointer;
    engine::Vector2 centre_{0.0f};  // local space
    engine::Vector2 value_{0.0f};
};

REFLECT_OUT_OF_LINE(VirtualJoystick, FIELD(horizontalAxis), FIELD(verticalAxis), FIELD(radius),
                    FIELD(deadZone), FIELD(mode), FIELD(handle),
                    PROP_RO(value, [](Self& j) { return j.value(); }),
                    PROP_RO(isHeld, [](Self& j) { return j.isHeld(); }))

}  // namespace pkg
