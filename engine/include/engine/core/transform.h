// Transform: position, rotation and scale of an object relative to its parent, with the world-space view,
// direction helpers and re-parenting. World values are cached and refreshed lazily when a parent moves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
public:
    Transform() = default;
    Transform(const Transform& other);

    // ---- local values (relative to the parent)
    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const;  // degrees, each in [0, 360)
    void SetLocalEulerAngles(const Vector3& degrees);

    // ---- world values
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const;  // +Z of the object in world space
    Vector3 right() const;    // +X
    Vector3 up() const;       // +Y
    // Turns the object so +Z points along `direction`; a zero direction keeps the rotation.
    void SetForward(const Vector3& direction);

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const;  // rotation only
    Vector3 InverseTransformDirection(const Vector3& world) const;
    Vector3 TransformVector(const Vector3& local) const;  // rotation and scale
    Vector3 InverseTransformVector(const Vector3& world) const;

    // Turns +Z towards the point (a target at the object's own position keeps the rotation).
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = kVec3Up);
    void LookAt(const Transform& target, const Vector3& worldUp = kVec3Up);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void Translate(const Vector3& offset, Space relativeTo = Space::Self);

    // ---- hierarchy
    Transform* parent() const;
    // Moves the object under `parent` (nullptr: to the scene root). With worldPositionStays the world pose is
    // kept; otherwise the local values are kept. Re-parenting under one's own descendant is refused.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(const std::string& path) const;  // "child/grandchild"
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& parent) const;  // true for itself too
    void DetachChildren();

    // Set whenever the world pose changes (also through a parent); cleared by whoever reads it.
    bool hasChanged = false;
    // Increases on every change of the world pose (also through a parent): cheap "did it move" checks.
    uint32_t version() const { return version_; }
    // A watched transform (physics watches those carrying static colliders) also counts its changes in one
    // shared counter and joins the list of watched transforms that moved (once until the list is taken), so
    // a physics step looks at the static colliders that moved and at no others.
    void WatchMoves() { watched_ = true; }
    static uint32_t watchedMoves() { return watchedMoves_; }
    // Hands over the watched transforms that moved since the last call, each once, and empties the list
    // (`out` is cleared first; its storage is kept for the next call).
    static void TakeWatchedMoved(std::vector<Transform*>& out);
    ~Transform() override;

private:
    friend class GameObject;
    void MarkDirty();
    void UpdateWorld() const;

    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale_{1.0f};
    uint32_t version_ = 0;
    bool watched_ = false;
    bool watchListed_ = false;  // in watchedMoved_
    static inline uint32_t watchedMoves_ = 0;
    static inline std::vector<Transform*> watchedMoved_;

    mutable bool dirty_ = true;
    mutable Vector3 worldPosition_{0.0f};
    mutable Quaternion worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Vector3 worldScale_{1.0f};
    mutable Matrix4x4 worldMatrix_{1.0f};
};

REFLECT_OUT_OF_LINE(Transform, BASE(Component),
                    PROP(
                        position, [](Self& t) { return t.position(); },
                        [](Self& t, Vector3 v) { t.SetPosition(v); }),
                    PROP(
                        localPosition, [](Self& t) { return t.localPosition(); },
                        [](Self& t, Vector3 v) { t.SetLocalPosition(v); }),
                    PROP(
                        eulerAngles, [](Self& t) { return t.eulerAngles(); },
                        [](Self& t, Vector3 v) { t.SetEulerAngles(v); }),
                    PROP(
                        localEulerAngles, [](Self& t) { return t.localEulerAngles(); },
                        [](Self& t, Vector3 v) { t.SetLocalEulerAngles(v); }),
                    PROP(
                        localScale, [](Self& t) { return t.localScale(); },
                        [](Self& t, Vector3 v) { t.SetLocalScale(v); }),
                    PROP_RO(forward, [](Self& t) { return t.forward(); }),
                    PROP_RO(childCount, [](Self& t) { return t.childCount(); }))

}  // namespace engine
