// Slider: a value between a minimum and a maximum, set by pressing or dragging along its track. It places
// its fill rectangle and handle from the value and raises onValueChanged when the value changes.
#pragma once

#include "engine/core/event.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
REFLECT_ENUM(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    Ref<RectTransform> fillRect;    // stretched from the start of the track to the value
    Ref<RectTransform> handleRect;  // placed at the value; its parent is the track the pointer moves along
    SliderDirection direction = SliderDirection::LeftToRight;
    Event<float> onValueChanged;

    float minValue() const { return min_; }
    void SetMinValue(float v);  // the value is clamped again
    float maxValue() const { return max_; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);  // the value is rounded again

    float value() const { return value_; }
    // Clamps to [min, max] (and rounds with wholeNumbers); raises onValueChanged when the value changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;  // 0..1 along the track (0 when min == max)
    void SetNormalizedValue(float v);

    // Places the fill and the handle for the current value (done on every change and enable).
    void UpdateVisuals();

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    void UpdateDrag(const PointerEventData& data);
    int axis() const;
    bool reversed() const;

    float min_ = 0.0f, max_ = 1.0f, value_ = 0.0f;
    bool wholeNumbers_ = false;
};

REFLECT_OUT_OF_LINE(Slider, BASE(Selectable), FIELD(fillRect), FIELD(handleRect), FIELD(direction),
                    PROP(
                        value, [](Self& s) { return s.value(); }, [](Self& s, float v) { s.SetValue(v); }),
                    PROP(
                        minValue, [](Self& s) { return s.minValue(); },
                        [](Self& s, float v) { s.SetMinValue(v); }),
                    PROP(
                        maxValue, [](Self& s) { return s.maxValue(); },
                        [](Self& s, float v) { s.SetMaxValue(v); }),
                    PROP(
                        wholeNumbers, [](Self& s) { return s.wholeNumbers(); },
                        [](Self& s, bool v) { s.SetWholeNumbers(v); }),
                    PROP(
                        normalizedValue, [](Self& s) { return s.normalizedValue(); },
                        [](Self& s, float v) { s.SetNormalizedValue(v); }))

}  // namespace engine
