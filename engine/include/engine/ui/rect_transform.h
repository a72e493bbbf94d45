// RectTransform: the Transform of a UI element. Besides position, rotation and scale it has a rectangle
// placed relative to its parent's rectangle by anchors (fractions of the parent), a pivot (fraction of its
// own rectangle), an anchored position (pivot relative to the anchor point) and a size delta (size beyond
// what the anchors span). Adding it replaces the object's Transform: `go->AddComponent<RectTransform>()`.
//
// Units are canvas units: under a screen canvas, world x and y are screen pixels (origin bottom-left) and one
// canvas unit is Canvas::scaleFactor() pixels.
//
// Layout contract: the local position is the truth the Transform keeps; anchoredPosition is read from it
// against the parent's rectangle as it is now. Changing an element's size, anchors or pivot keeps the
// anchored positions of everything below it, so children follow their anchors at once (a canvas resized for
// a new screen moves its whole tree this way).
#pragma once

#include "engine/core/transform.h"
#include "engine/math/bounds.h"
#include "engine/math/types.h"

namespace engine {

class RectTransform : public Transform {
public:
    RectTransform();
    RectTransform(const RectTransform& other);

    // ---- placement (setters keep anchoredPosition and sizeDelta, and move the children along)
    Vector2 anchorMin() const { return anchorMin_; }  // fractions of the parent rectangle, (0, 0) bottom-left
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivot_; }  // fraction of its own rectangle, (0.5, 0.5) the centre
    void SetPivot(Vector2 v);
    // The pivot relative to the anchor point, canvas units.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    // The size minus what the anchors span (equal to the size when both anchors coincide), canvas units.
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 s);
    // Distances of the lower-left and upper-right corners from their anchors (the stretched-element view).
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);
    // Sets the size along x (axis 0) or y (axis 1) to `size` with the current anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Anchors (0,0)-(1,1), zero offsets: fills the parent.
    void Stretch();

    // ---- geometry
    // The rectangle in local space (the pivot at the origin), canvas units.
    Rect rect() const;
    // The parent's rectangle in the parent's local space (an empty rectangle at the origin when the parent is
    // not a RectTransform).
    Rect parentRect() const;
    // Corners in the order bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;
    // The screen-aligned bounding box of the world corners (pixels under a screen canvas).
    Rect WorldRect() const;
    // The point of the element's plane under a screen point (looking along +z), in local space. False when
    // the element is seen edge-on.
    bool ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const;
    // Whether a screen point falls inside the rectangle.
    bool ContainsScreenPoint(Vector2 screenPoint) const;

private:
    Vector2 AnchorReference() const;  // where anchoredPosition (0, 0) puts the pivot, in the parent's space
    void ChangeShape(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
};

REFLECT_OUT_OF_LINE(
    RectTransform, BASE(Transform),
    PROP(
        anchorMin, [](Self& r) { return r.anchorMin(); }, [](Self& r, Vector2 v) { r.SetAnchorMin(v); }),
    PROP(
        anchorMax, [](Self& r) { return r.anchorMax(); }, [](Self& r, Vector2 v) { r.SetAnchorMax(v); }),
    PROP(
        pivot, [](Self& r) { return r.pivot(); }, [](Self& r, Vector2 v) { r.SetPivot(v); }),
    PROP(
        anchoredPosition, [](Self& r) { return r.anchoredPosition(); },
        [](Self& r, Vector2 v) { r.SetAnchoredPosition(v); }),
    PROP(
        sizeDelta, [](Self& r) { return r.sizeDelta(); }, [](Self& r, Vector2 v) { r.SetSizeDelta(v); }),
    PROP_RO(rectSize, [](Self& r) { return r.rect().size(); }))

// A new UI object (with a RectTransform) under `parent` (nullptr: a scene root).
GameObject* CreateUIObject(const std::string& name, GameObject* parent);

}  // namespace engine
