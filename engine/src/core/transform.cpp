// Transform: local/world pose with a lazily refreshed world cache, directions and re-parenting.
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/math/matrix.h"
#include "engine/math/quaternion.h"

namespace engine {

// Stores a pose relative to the parent and derives the world matrix, rotation and scale from it
// when one is asked for. Setters write the local fields and call MarkDirty, which flags this
// transform and its descendants; world getters call UpdateWorld, which refreshes the ancestors
// first and then clears the flag. World-space setters convert through the parent into local
// values. The hierarchy itself lives in the GameObjects, so parent and child calls go through
// gameObject(). Copying takes the local pose, not the cached world values.
Transform::Transform(const Transform& o)
    : Component(o), localPosition_(o.localPosition_), localRotation_(o.localRotation_), localScale_(o.localScale_) {}

Transform::~Transform() {
    if (!watchListed_) return;
    auto it = std::find(watchedMoved_.begin(), watchedMoved_.end(), this);
    if (it != watchedMoved_.end()) watchedMoved_.erase(it);
}

void Transform::TakeWatchedMoved(std::vector<Transform*>& out) {
    out.clear();
    out.swap(watchedMoved_);
    for (Transform* t : out) t->watchListed_ = false;
}

void Transform::MarkDirty() {
    ++version_;
    hasChanged = true;
    if (watched_) {
        ++watchedMoves_;
        if (!watchListed_) {
            watchListed_ = true;
            watchedMoved_.push_back(this);
        }
    }
    if (dirty_) return;  // descendants of a dirty transform are dirty already
    dirty_ = true;
    if (!gameObject()) return;
    for (auto& child : gameObject()->children()) child->transform()->MarkDirty();
}

void Transform::UpdateWorld() const {
    if (!dirty_) return;
    Transform* p = parent();
    // Read from right to left: a point is scaled, then rotated, then moved.
    Matrix4x4 local = glm::translate(Matrix4x4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(Matrix4x4(1.0f), localScale_);
    if (p) {
        // Refreshes upwards to the root or the first clean ancestor. A clean transform therefore
        // has clean ancestors, which the early return in MarkDirty depends on.
        p->UpdateWorld();
        worldMatrix_ = p->worldMatrix_ * local;
        worldRotation_ = glm::normalize(p->worldRotation_ * localRotation_);
        // Multiplied per axis, so it ignores how a rotated child sits in an unevenly scaled
        // parent. With parent scale (2, 1, 1) and the child turned 90 degrees about z, the matrix
        // stretches the child's y axis while this still reports x.
        worldScale_ = p->worldScale_ * localScale_;
    } else {
        worldMatrix_ = local;
        worldRotation_ = glm::normalize(localRotation_);
        worldScale_ = localScale_;
    }
    // Column 3 of the matrix holds the translation.
    worldPosition_ = Vector3(worldMatrix_[3]);
    dirty_ = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    // Normalising here keeps rounding errors from building up over repeated Rotate calls.
    localRotation_ = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}
Vector3 Transform::localEulerAngles() const { return EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(const Vector3& d) { SetLocalRotation(Euler(d)); }

Vector3 Transform::position() const {
    UpdateWorld();
    return worldPosition_;
}
void Transform::SetPosition(const Vector3& p) {
    Transform* par = parent();
    // Without a parent, local and world space are the same, so the point is stored as given.
    SetLocalPosition(par ? par->InverseTransformPoint(p) : p);
}
Quaternion Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}
void Transform::SetRotation(const Quaternion& q) {
    Transform* par = parent();
    // Chosen so that the parent's rotation times the local one gives q again in UpdateWorld.
    SetLocalRotation(par ? glm::inverse(par->rotation()) * q : q);
}
Vector3 Transform::eulerAngles() const { return EulerAngles(rotation()); }
void Transform::SetEulerAngles(const Vector3& d) { SetRotation(Euler(d)); }
Vector3 Transform::lossyScale() const {
    UpdateWorld();
    return worldScale_;
}
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::forward() const { return rotation() * kVec3Forward; }
Vector3 Transform::right() const { return rotation() * kVec3Right; }
Vector3 Transform::up() const { return rotation() * kVec3Up; }
void Transform::SetForward(const Vector3& d) { SetRotation(LookRotation(d, kVec3Up, rotation())); }

const Matrix4x4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return worldMatrix_;
}
Matrix4x4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::TransformPoint(const Vector3& l) const { return Vector3(localToWorldMatrix() * Vector4(l, 1.0f)); }
Vector3 Transform::InverseTransformPoint(const Vector3& w) const {
    // Undo translation, rotation and scale separately: exact and cheaper than a full matrix inverse.
    UpdateWorld();
    // With world position x = 10, no rotation and scale 2, the world point x = 14 gives 4 here and
    // 2 after the division.
    Vector3 local = glm::inverse(worldRotation_) * (w - worldPosition_);
    // An axis scaled to zero has no inverse; it yields 0 instead of infinity or NaN.
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(local.x, worldScale_.x), safeDiv(local.y, worldScale_.y), safeDiv(local.z, worldScale_.z)};
}
Vector3 Transform::TransformDirection(const Vector3& l) const { return rotation() * l; }
Vector3 Transform::InverseTransformDirection(const Vector3& w) const { return glm::inverse(rotation()) * w; }
// The w of 0 leaves out the translation; unlike TransformDirection, the scale still applies.
Vector3 Transform::TransformVector(const Vector3& l) const { return Vector3(localToWorldMatrix() * Vector4(l, 0.0f)); }
Vector3 Transform::InverseTransformVector(const Vector3& w) const {
    UpdateWorld();
    Vector3 local = glm::inverse(worldRotation_) * w;
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(local.x, worldScale_.x), safeDiv(local.y, worldScale_.y), safeDiv(local.z, worldScale_.z)};
}

void Transform::LookAt(const Vector3& point, const Vector3& worldUp) {
    Vector3 dir = point - position();
    // Compares the squared length: a target closer than about 1e-6 units gives no usable
    // direction, so the rotation is left alone.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(LookRotation(dir, worldUp, rotation()));
}
void Transform::LookAt(const Transform& target, const Vector3& worldUp) { LookAt(target.position(), worldUp); }

void Transform::Rotate(const Vector3& euler, Space relativeTo) {
    Quaternion q = Euler(euler);
    // Multiplying on the right turns about the object's own axes, on the left about the world
    // axes.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}
void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * AngleAxis(degrees, axis));
    else
        SetRotation(AngleAxis(degrees, axis) * rotation());
}
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = AngleAxis(degrees, axis);
    // Turns the offset from the point, then the object by the same rotation. Around the origin,
    // (1, 0, 0) turned 180 degrees about y lands on (-1, 0, 0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}
void Transform::Translate(const Vector3& offset, Space relativeTo) {
    // A Self offset is rotated but not scaled, so an offset of length 1 moves one world unit at
    // any scale.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

Transform* Transform::parent() const {
    GameObject* g = gameObject();
    return (g && g->parent()) ? g->parent()->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* g = gameObject();
    if (!g) return;
    if (newParent && newParent->IsChildOf(*this)) {
        Debug::LogError("SetParent: '{}' cannot become a child of its own descendant '{}'", g->name(),
                        newParent->gameObject()->name());
        return;
    }
    if (newParent == parent()) return;
    if (g->destroyStage_ == GameObject::DestroyStage::Dying) {
        // Its OnDestroy has run: it goes with its tree. Objects still to be reached may leave and live on.
        Debug::LogError("SetParent: '{}' is being destroyed with its parent; take it out before the Destroy, or "
                        "from an OnDestroy of the objects above it",
                        g->name());
        return;
    }
    if (Engine::Exists() && Engine::Current().DeferReparent(*this, newParent, worldPositionStays)) return;
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    g->SetParentInternal(newParent ? newParent->gameObject() : nullptr);
    if (worldPositionStays) {
        if (newParent) {
            Vector3 ps = newParent->lossyScale();
            auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
            localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
            localRotation_ = glm::normalize(glm::inverse(newParent->rotation()) * wr);
            dirty_ = true;
            localPosition_ = newParent->InverseTransformPoint(wp);
        } else {
            localScale_ = ws;
            localRotation_ = wr;
            localPosition_ = wp;
        }
    }
    dirty_ = false;  // force propagation to the children
    MarkDirty();
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

int Transform::childCount() const { return gameObject() ? static_cast<int>(gameObject()->children().size()) : 0; }

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Debug::LogError("GetChild: index {} out of range ({} children of '{}')", index, childCount(), name());
        return nullptr;
    }
    return gameObject()->children()[index]->transform();
}

Transform* Transform::Find(const std::string& path) const {
    GameObject* g = gameObject() ? gameObject()->FindChild(path) : nullptr;
    return g ? g->transform() : nullptr;
}

int Transform::GetSiblingIndex() const {
    GameObject* g = gameObject();
    if (!g) return 0;
    // Objects without a parent are ordered among the scene's roots.
    const auto& siblings = g->parent() ? g->parent()->children() : g->scene()->roots();
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == g) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* g = gameObject();
    if (!g) return;
    auto& siblings = const_cast<std::vector<std::unique_ptr<GameObject>>&>(
        g->parent() ? g->parent()->children() : g->scene()->roots());
    int from = GetSiblingIndex();
    // The list holds at least this object, so the upper bound is never below 0. SetAsLastSibling
    // relies on the clamp: in a list of 4 its huge index becomes 3.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == index) return;
    auto owned = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    // The index counts positions after the removal: moving b from 1 to 3 in a, b, c, d gives a, c,
    // d, b.
    siblings.insert(siblings.begin() + index, std::move(owned));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Walks up from this transform itself, so a transform counts as its own child here.
bool Transform::IsChildOf(const Transform& p) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &p) return true;
    return false;
}

// The loop ends because each SetParent(nullptr) takes one entry off the child list; children keep
// their world pose.
void Transform::DetachChildren() {
    while (childCount() > 0) GetChild(childCount() - 1)->SetParent(nullptr, true);
}

REFLECT_DEFINE(Transform)

}  // namespace engine
