// RectTransform: anchors, pivot and size, and keeping the anchored positions of everything below an element
// when its rectangle changes.
#include "engine/ui/rect_transform.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui.h"
#include "ui_system.h"

namespace engine {
namespace {

const RectTransform* ParentRect(const Transform& t) { return AsRectTransform(t.parent()); }

}  // namespace

RectTransform::RectTransform() {
    if (Engine::Exists()) InstallUI(Engine::Current());
}

RectTransform::RectTransform(const RectTransform& other)
    : Transform(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      sizeDelta_(other.sizeDelta_) {}

// Asks the parent for its rectangle on each call, which recurses up the chain of RectTransforms;
// nothing is cached. The chain ends at a parent without one.
Rect RectTransform::parentRect() const {
    const RectTransform* p = ParentRect(*this);
    return p ? p->rect() : Rect{};
}

// The point in the parent's space that anchoredPosition is measured from: the pivot's share of the
// way between the anchors. With a parent spanning x -100 to 100, anchors 0.5 and 1 and pivot 0.5,
// the anchor is 0.75 and the reference x is 50.
Vector2 RectTransform::AnchorReference() const {
    const Rect p = parentRect();
    const Vector2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return p.position() + p.size() * anchor;
}

// Derived from the local position, not stored, so it shifts whenever the shape or the parent's
// rectangle changes unless the local position is rewritten.
Vector2 RectTransform::anchoredPosition() const { return Vector2(localPosition()) - AnchorReference(); }

void RectTransform::SetAnchoredPosition(Vector2 p) {
    const Vector3 local = localPosition();
    const Vector3 target(AnchorReference() + p, local.z);
    if (target != local) SetLocalPosition(target);
}

namespace {

// The anchored positions of every RectTransform below `g`, parents before children.
void Snapshot(const GameObject& g, std::vector<std::pair<RectTransform*, Vector2>>& out) {
    for (auto& child : g.children()) {
        if (auto* rt = dynamic_cast<RectTransform*>(child->transform()))
            out.emplace_back(rt, rt->anchoredPosition());
        // Recurses even through a child without a RectTransform, so elements deeper down are
        // recorded too.
        Snapshot(*child, out);
    }
}

}  // namespace

// The shape setters all end here. With a centred pivot and width 200, a child anchored at the
// right edge with anchored x -10 has local x 90; widening to 300 moves the edge to 150, so the
// child is rewritten to 140.
void RectTransform::ChangeShape(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta) {
    if (anchorMin == anchorMin_ && anchorMax == anchorMax_ && pivot == pivot_ && sizeDelta == sizeDelta_)
        return;
    // Has to be read, like the snapshot below, before the fields change, because it is computed
    // from them.
    const Vector2 anchored = anchoredPosition();
    std::vector<std::pair<RectTransform*, Vector2>> below;
    if (gameObject()) Snapshot(*gameObject(), below);
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    pivot_ = pivot;
    sizeDelta_ = sizeDelta;
    // Parents first, so each element is placed against its parent's final rectangle.
    SetAnchoredPosition(anchored);
    for (auto& [rt, p] : below) rt->SetAnchoredPosition(p);
}

void RectTransform::SetAnchorMin(Vector2 v) { ChangeShape(v, anchorMax_, pivot_, sizeDelta_); }
void RectTransform::SetAnchorMax(Vector2 v) { ChangeShape(anchorMin_, v, pivot_, sizeDelta_); }
void RectTransform::SetAnchors(Vector2 min, Vector2 max) { ChangeShape(min, max, pivot_, sizeDelta_); }
void RectTransform::SetPivot(Vector2 v) { ChangeShape(anchorMin_, anchorMax_, v, sizeDelta_); }
void RectTransform::SetSizeDelta(Vector2 s) { ChangeShape(anchorMin_, anchorMax_, pivot_, s); }

// Distance from the lower anchor point to the rectangle's lower corner, in the parent's units and
// ignoring rotation and scale; offsetMax is the same for the upper pair.
Vector2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + sizeDelta_ * (Vector2(1.0f) - pivot_);
}

// Moves the lower corner and keeps offsetMax. With pivot 0.5, sizeDelta 100 and anchored 0, going
// from -50 to -30 gives sizeDelta 80 and anchored 10, so the upper offset stays 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 offset = v - offsetMin();
    const Vector2 anchored = anchoredPosition();
    ChangeShape(anchorMin_, anchorMax_, pivot_, sizeDelta_ - offset);
    SetAnchoredPosition(anchored + offset * (Vector2(1.0f) - pivot_));
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - offsetMax();
    const Vector2 anchored = anchoredPosition();
    ChangeShape(anchorMin_, anchorMax_, pivot_, sizeDelta_ + offset);
    SetAnchoredPosition(anchored + offset * pivot_);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    if (axis < 0 || axis > 1) return;
    const Rect p = parentRect();
    Vector2 delta = sizeDelta_;
    // Solves the size formula in rect() for sizeDelta: a parent width of 400 with anchors 0.25 and
    // 0.75 gives 200, so a size of 150 needs -50. A later change of the parent's size changes the
    // result again.
    delta[axis] = size - p.size()[axis] * (anchorMax_[axis] - anchorMin_[axis]);
    SetSizeDelta(delta);
}

void RectTransform::Stretch() {
    ChangeShape(Vector2(0.0f), Vector2(1.0f), pivot_, Vector2(0.0f));
    // ChangeShape preserves the old anchored position, so it has to be zeroed separately for the
    // edges to meet the parent's.
    SetAnchoredPosition(Vector2(0.0f));
}

// In the element's own space with the pivot at the origin, so moving the element does not change
// it: width 200 with pivot 0.25 spans x -50 to 150.
Rect RectTransform::rect() const {
    const Rect p = parentRect();
    const Vector2 size = p.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    const Rect r = rect();
    corners[0] = Vector3(r.xMin(), r.yMin(), 0.0f);
    corners[1] = Vector3(r.xMin(), r.yMax(), 0.0f);
    corners[2] = Vector3(r.xMax(), r.yMax(), 0.0f);
    corners[3] = Vector3(r.xMax(), r.yMin(), 0.0f);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    GetLocalCorners(corners);
    for (int i = 0; i < 4; ++i) corners[i] = TransformPoint(corners[i]);
}

// Axis-aligned bounds of the four corners, so a rotated element gets a box larger than itself; the
// UI walk clips masks to this box.
Rect RectTransform::WorldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float xmin = c[0].x, xmax = c[0].x, ymin = c[0].y, ymax = c[0].y;
    for (int i = 1; i < 4; ++i) {
        xmin = std::min(xmin, c[i].x), xmax = std::max(xmax, c[i].x);
        ymin = std::min(ymin, c[i].y), ymax = std::max(ymax, c[i].y);
    }
    return Rect::MinMaxRect(xmin, ymin, xmax, ymax);
}

bool RectTransform::ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const {
    // The element's plane in world space, hit by the line through the screen point along +z.
    const Vector3 origin = TransformPoint(Vector3(0.0f));
    const Vector3 ax = TransformVector(Vector3(1, 0, 0));
    const Vector3 ay = TransformVector(Vector3(0, 1, 0));
    const Vector3 normal = glm::cross(ax, ay);
    // Edge-on planes have no single hit point. The test is relative to the normal's length, so it
    // does not depend on scale, and the floor also rejects a zero normal.
    if (std::fabs(normal.z) < 1e-6f * std::max(1e-12f, glm::length(normal))) return false;
    // Solve origin + a*ax + b*ay = (sx, sy, z) for a, b using the x and y components (z is free).
    const float det = ax.x * ay.y - ax.y * ay.x;
    if (std::fabs(det) < 1e-12f) return false;
    const float dx = screenPoint.x - origin.x, dy = screenPoint.y - origin.y;
    // Cramer's rule. At scale 2 without rotation, origin (100, 50) and point (120, 60) give det 4
    // and local (10, 5).
    local = Vector2((dx * ay.y - dy * ay.x) / det, (ax.x * dy - ax.y * dx) / det);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    if (!ScreenPointToLocal(screenPoint, local)) return false;
    const Rect r = rect();
    // All four edges count as inside, so a point on an edge shared by two elements hits both.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

GameObject* CreateUIObject(const std::string& name, GameObject* parent) {
    GameObject* g = GameObject::Create(name, parent);
    g->AddComponent<RectTransform>();
    return g;
}

REFLECT_DEFINE(RectTransform)

}  // namespace engine
