// ScrollRect: content bounds against the viewport, normalized positions, dragging with rubber-banding,
// inertia and the change notification.
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"

namespace engine {
namespace {

// How far an over-pulled content actually moves: ever less the further it is pulled.
float RubberDelta(float overStretching, float viewSize) {
    // A view without size has nothing to divide by, so the pull passes through undamped.
    if (viewSize <= 0.0f) return overStretching;
    // A pull of 100 in a 200-unit view gives 0.275 / 1.275 * 200, about 43. However far the pull
    // goes, the result only approaches viewSize; Sign restores the direction that fabs removed.
    return (1.0f - (1.0f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.0f))) * viewSize *
           Mathf::Sign(overStretching);
}

// The tolerance keeps float noise in recomputed bounds from counting as a scroll change in
// LateUpdate.
bool Near(const Rect& a, const Rect& b) {
    return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f &&
           std::fabs(a.width - b.width) < 1e-3f && std::fabs(a.height - b.height) < 1e-3f;
}

}  // namespace

ScrollRect::ScrollRect() {
    if (Engine::Exists()) InstallUI(Engine::Current());
}

// Without a viewport the object's own rectangle is the view. The result is null when that
// transform is not a RectTransform, so callers have to test it.
RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

Rect ScrollRect::ViewBounds() const {
    const RectTransform* v = View();
    return v ? v->rect() : Rect{};
}

// Boxes the content's four world corners in the viewport's local space, which takes the content's
// scale and rotation into account. Without a content or a view the result is an empty Rect.
Rect ScrollRect::ContentBounds() const {
    const RectTransform* c = content.get();
    const RectTransform* v = View();
    if (!c || !v) return Rect{};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    // Inverted infinities let the first corner set both limits.
    Vector2 lo(Mathf::Infinity), hi(Mathf::NegativeInfinity);
    for (const Vector3& w : corners) {
        const Vector2 p(v->InverseTransformPoint(w));
        lo = glm::min(lo, p), hi = glm::max(hi, p);
    }
    // A content smaller than the view behaves as if it filled the view around its pivot.
    Rect b = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    const Rect view = ViewBounds();
    const Vector2 pivot = c->pivot();
    for (int a = 0; a < 2; ++a) {
        // With a view 100 wide, a content 60 wide and pivot.x 0.25, the excess is 40: the left
        // edge moves out by 10 and the width becomes 100.
        const float excess = view.size()[a] - b.size()[a];
        if (excess > 0.0f) {
            if (a == 0) {
                b.x -= excess * pivot.x;
                b.width += excess;
            } else {
                b.y -= excess * pivot.y;
                b.height += excess;
            }
        }
    }
    return b;
}

// Returns the correction that makes the content cover the view again after a move by `delta`. With
// a view of 0..100 and a content of -50..150, a move of 60 puts the left edge at 10, so the offset
// is -10. ContentBounds is at least as large as the view on both axes, so only one edge per axis
// can leave a gap.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset(0.0f);
    if (movementType == ScrollMovementType::Unrestricted) return offset;
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    Vector2 lo = bounds.min(), hi = bounds.max();
    if (horizontal) {
        lo.x += delta.x, hi.x += delta.x;
        if (lo.x > view.xMin())
            offset.x = view.xMin() - lo.x;
        else if (hi.x < view.xMax())
            offset.x = view.xMax() - hi.x;
    }
    if (vertical) {
        lo.y += delta.y, hi.y += delta.y;
        if (hi.y < view.yMax())
            offset.y = view.yMax() - hi.y;
        else if (lo.y > view.yMin())
            offset.y = view.yMin() - lo.y;
    }
    return offset;
}

// Callers pass a full vector; an axis that may not scroll keeps its present coordinate here.
void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vector2 current = c->anchoredPosition();
    if (!horizontal) p.x = current.x;
    if (!vertical) p.y = current.y;
    if (p != current) c->SetAnchoredPosition(p);
}

// 0 means the content's lower or left edge meets the view's, 1 that the opposite edges meet. A
// view of 0..100 over a content of -50..150 gives 50 / 100 = 0.5. A content pulled past its edge
// gives values outside 0..1.
float ScrollRect::GetNormalized(int axis) const {
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    const float hidden = bounds.size()[axis] - view.size()[axis];
    // With nothing hidden there is no ratio to form, so the answer is one end or the other,
    // depending on whether the content starts below the view's minimum.
    if (hidden <= 1e-4f) return view.min()[axis] > bounds.min()[axis] + 1e-3f ? 1.0f : 0.0f;
    return (view.min()[axis] - bounds.min()[axis]) / hidden;
}

void ScrollRect::SetNormalized(int axis, float value) {
    RectTransform* c = content.get();
    const RectTransform* v = View();
    if (!c || !v || !std::isfinite(value)) return;
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    const float hidden = bounds.size()[axis] - view.size()[axis];
    const float targetMin = view.min()[axis] - value * hidden;
    Vector3 shift(0.0f);
    shift[axis] = targetMin - bounds.min()[axis];
    // The shift is in the viewport's space; the content moves in its parent's.
    if (const Transform* parent = c->parent(); parent && parent != v)
        shift = parent->InverseTransformVector(v->TransformVector(shift));
    if (std::fabs(shift.x) + std::fabs(shift.y) < 1e-4f) return;
    c->SetAnchoredPosition(c->anchoredPosition() + Vector2(shift));
    // Left-over inertia would carry the content away from the position just set.
    velocity_[axis] = 0.0f;
}

Vector2 ScrollRect::normalizedPosition() const { return {GetNormalized(0), GetNormalized(1)}; }
// The second call measures the bounds again and so already sees the horizontal move.
void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalized(0, p.x);
    SetNormalized(1, p.y);
}
float ScrollRect::horizontalNormalizedPosition() const { return GetNormalized(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }
float ScrollRect::verticalNormalizedPosition() const { return GetNormalized(1); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }

// UISystem::Press sends this before any drag threshold is passed, so pressing a coasting content
// stops it even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    if (data.button == PointerButton::Left) velocity_ = Vector2(0.0f);
}

// Stores the pointer in viewport space and the content's position as the two anchors OnDrag
// measures from. If the point cannot be converted, dragging_ stays unset and OnDrag ignores the
// gesture.
void ScrollRect::OnBeginDrag(PointerEventData& data) {
    const RectTransform* v = View();
    if (data.button != PointerButton::Left || !content || !v || !isActiveAndEnabled()) return;
    if (!v->ScreenPointToLocal(data.position, pointerStartLocal_)) return;
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    const RectTransform* v = View();
    if (!dragging_ || data.button != PointerButton::Left || !content || !v) return;
    Vector2 local;
    if (!v->ScreenPointToLocal(data.position, local)) return;
    // Measured from the start of the drag instead of summing steps, so the rubber-band damping of
    // one frame does not feed into the next.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // CalculateOffset expects a move relative to where the content is now, not to where the drag
    // began.
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == ScrollMovementType::Elastic) {
        const Rect view = ViewBounds();
        // Adding the offset put the content exactly on its edge; this lets part of the pull back
        // out. At 100 past the left edge of a 200-wide view the offset is -100, RubberDelta gives
        // about -43, and the content ends 43 past the edge.
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    // velocity_ is left alone: what LateUpdate gathered during the drag becomes the inertia.
    if (data.button == PointerButton::Left) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!content || !isActiveAndEnabled()) return;
    Vector2 delta = data.scrollDelta;
    delta.y = -delta.y;  // wheel away from the user shows what lies above: the content moves down
    if (vertical && !horizontal) {
        // In a list that scrolls one way, the stronger wheel axis drives it, so a sideways wheel
        // works on a vertical list too.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // Elastic content may overshoot here; LateUpdate then springs it back.
    if (movementType == ScrollMovementType::Clamped)
        position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
}

// Taking the snapshot now keeps the act of enabling from raising onValueChanged.
void ScrollRect::OnEnable() {
    hasPrevious_ = false;
    UpdatePrevious();
}

void ScrollRect::UpdatePrevious() {
    prevPosition_ = content ? content->anchoredPosition() : Vector2(0.0f);
    prevContent_ = ContentBounds();
    prevView_ = ViewBounds();
    hasPrevious_ = true;
}

// Moves a free content first, then measures the speed of a dragged one, and finally compares with
// the last snapshot, so movement from handlers, code and inertia all reaches the same
// notification.
void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset(Vector2(0.0f));
    if (!dragging_ && dt > 0.0f && (offset != Vector2(0.0f) || velocity_ != Vector2(0.0f))) {
        Vector2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            // An axis out of bounds springs to its edge and takes no inertia step. Each axis
            // decides separately, so one can spring while the other coasts.
            if (movementType == ScrollMovementType::Elastic && offset[a] != 0.0f) {
                float speed = velocity_[a];
                position[a] = Mathf::SmoothDamp(position[a], position[a] + offset[a], speed, elasticity, dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                velocity_[a] = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of the frame rate: at
                // 0.25, one step of a second and two of half a second both leave a quarter of the
                // speed.
                velocity_[a] *= std::pow(decelerationRate, dt);
                // Decay alone gets to zero very slowly; the cut-off ends the motion.
                if (std::fabs(velocity_[a]) < 1.0f) velocity_[a] = 0.0f;
                position[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0.0f;
            }
        }
        if (movementType == ScrollMovementType::Clamped)
            position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0.0f) {
        const Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
        // At a dt of 0.016 the new sample counts for 16 percent, and from 0.1 on it replaces the
        // old value. Holding the pointer still before letting go thus fades the speed out.
        velocity_ = glm::mix(velocity_, newVelocity, std::min(1.0f, dt * 10.0f));
    }
    const bool changed = !hasPrevious_ || c->anchoredPosition() != prevPosition_ ||
                         !Near(ContentBounds(), prevContent_) || !Near(ViewBounds(), prevView_);
    if (changed && hasPrevious_) {
        // The snapshot comes before the callback, so a handler that scrolls again is noticed as a
        // new change in the next LateUpdate.
        UpdatePrevious();
        onValueChanged(normalizedPosition());
    } else if (changed) {
        UpdatePrevious();
    }
}

REFLECT_DEFINE(ScrollRect)

}  // namespace engine
