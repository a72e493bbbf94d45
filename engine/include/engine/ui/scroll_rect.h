// ScrollRect: a viewport onto a larger content rectangle that the player drags (with inertia) or scrolls
// with the wheel. The position reads and writes as normalized 0..1 per axis (0 = left/bottom edge of the
// content in view, 1 = right/top), and onValueChanged reports every change, whoever made it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/math/bounds.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace engine {

enum class ScrollMovementType { Unrestricted, Elastic, Clamped };
REFLECT_ENUM(ScrollMovementType, Unrestricted, Elastic, Clamped)

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    ScrollRect();

    Ref<RectTransform> content;   // moved by scrolling; usually a child of the viewport
    Ref<RectTransform> viewport;  // none: this object's rectangle
    bool horizontal = true;
    bool vertical = true;
    ScrollMovementType movementType = ScrollMovementType::Elastic;
    float elasticity = 0.1f;          // seconds an over-pulled content takes to spring back (Elastic)
    bool inertia = true;              // keeps moving after a drag, slowing down
    float decelerationRate = 0.135f;  // velocity kept after one second of coasting
    float scrollSensitivity = 20.0f;  // canvas units per wheel step
    Event<Vector2> onValueChanged;    // the normalized position after a change

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    Vector2 velocity() const { return velocity_; }  // canvas units per second
    void StopMovement() { velocity_ = Vector2(0.0f); }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;
    void OnEnable() override;
    // Inertia, springing back, clamping (real time, so lists move while the game is paused) and the change
    // notification.
    void LateUpdate() override;

private:
    RectTransform* View() const;
    Rect ViewBounds() const;                       // the viewport's rectangle in its own space
    Rect ContentBounds() const;                    // the content's corners in the viewport's space
    Vector2 CalculateOffset(Vector2 delta) const;  // how far the content would be out of bounds after delta
    void SetContentAnchoredPosition(Vector2 p);
    void SetNormalized(int axis, float value);
    float GetNormalized(int axis) const;
    void UpdatePrevious();

    bool dragging_ = false;
    Vector2 pointerStartLocal_{0.0f};
    Vector2 contentStartPosition_{0.0f};
    Vector2 velocity_{0.0f};
    Vector2 prevPosition_{0.0f};
    Rect prevContent_, prevView_;
    bool hasPrevious_ = false;
};

REFLECT_OUT_OF_LINE(ScrollRect, FIELD(content), FIELD(viewport), FIELD(horizontal), FIELD(vertical),
                    FIELD(movementType), FIELD(elasticity), FIELD(inertia), FIELD(decelerationRate),
                    FIELD(scrollSensitivity),
                    PROP(
                        normalizedPosition, [](Self& s) { return s.normalizedPosition(); },
                        [](Self& s, Vector2 v) { s.SetNormalizedPosition(v); }),
                    PROP(
                        horizontalNormalizedPosition,
                        [](Self& s) { return s.horizontalNormalizedPosition(); },
                        [](Self& s, float v) { s.SetHorizontalNormalizedPosition(v); }),
                    PROP(
                        verticalNormalizedPosition, [](Self& s) { return s.verticalNormalizedPosition(); },
                        [](Self& s, float v) { s.SetVerticalNormalizedPosition(v); }),
                    OP(StopMovement))

}  // namespace engine
