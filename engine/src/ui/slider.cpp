// Slider: clamped and rounded values, the fill and handle placement, and pointer dragging along the track.
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// The result indexes vectors: 0 is x, 1 is y.
int Slider::axis() const {
    return direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom ? 1 : 0;
}

bool Slider::reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

// The setters all end here, so the stored value stays within the bounds. Values that are not
// finite become min_ before clamping, because NaN would slip through comparisons.
void Slider::Set(float v, bool notify) {
    if (!std::isfinite(v)) v = min_;
    // The bounds may be given in reverse order; clamping needs them sorted.
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    // In a range of 0.4..2.6, the value 2.6 rounds to 3 and comes back to 2.6.
    v = Mathf::Clamp(v, lo, hi);  // rounding may step out of fractional bounds
    if (v == value_) {
        // The value can stay the same while its place changes: 5 in 0..10 sits at the middle, but
        // at a quarter once the maximum is 20.
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

// Running the old value through Set again pulls it into the new range, and listeners hear of it
// only if it changed.
void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    // Equal bounds have no length to divide by.
    if (Mathf::Approximately(min_, max_)) return 0.0f;
    return Mathf::InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::LerpUnclamped(min_, max_, Mathf::Clamp01(v))); }

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 lo = fill->anchorMin(), hi = fill->anchorMax();
        // The fill grows from the starting end: at n = 0.3 it spans 0..0.3, or 0.7..1 when
        // reversed. Only the sliding axis is touched; the other anchors stay as laid out.
        lo[a] = reversed() ? 1.0f - n : 0.0f;
        hi[a] = reversed() ? 1.0f : n;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
        // Equal anchors pin the handle to one point of the track.
        lo[a] = hi[a] = reversed() ? 1.0f - n : n;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::UpdateDrag(const PointerEventData& data) {
    // The track is what the handle (or else the fill) moves in; without either, the slider itself.
    const RectTransform* track = nullptr;
    if (RectTransform* h = handleRect.get()) track = dynamic_cast<const RectTransform*>(h->parent());
    if (!track)
        if (RectTransform* f = fillRect.get()) track = dynamic_cast<const RectTransform*>(f->parent());
    if (!track) track = dynamic_cast<const RectTransform*>(transform());
    if (!track) return;
    Vector2 local;
    if (!track->ScreenPointToLocal(data.position, local)) return;
    const Rect r = track->rect();
    const int a = axis();
    if (r.size()[a] <= 0.0f) return;
    // On a track starting at -100 and 200 long, a local position of 50 gives 0.75, or 0.25 when
    // reversed. Pointers beyond the ends are held at 0 or 1.
    float n = Mathf::Clamp01((local[a] - r.min()[a]) / r.size()[a]);
    if (reversed()) n = 1.0f - n;
    SetNormalizedValue(n);
}

// The base call records the pressed state; then the value jumps to the pressed point without
// waiting for a drag.
void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (data.button == PointerButton::Left && IsInteractable()) UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (data.button == PointerButton::Left && IsInteractable()) UpdateDrag(data);
}

// UISystem::Press turns the threshold on just before sending this, so clearing it here lasts for
// the whole press and the handle follows from the first movement.
void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Slider::OnEnable() { UpdateVisuals(); }

REFLECT_DEFINE(Slider)

}  // namespace engine
