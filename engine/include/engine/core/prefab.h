// Prefab: a template that builds an object tree, and Instantiate. A prefab is a function that fills a new
// root object (components, children, scene set-up fields); Instantiate places the root and only then wakes its
// components, so Awake sees the finished tree.
#pragma once

#include <functional>
#include <string>

#include "engine/math/types.h"

namespace engine {

class GameObject;
class Transform;

class Prefab {
public:
    using Build = std::function<void(GameObject& root)>;
    Prefab() = default;
    Prefab(std::string name, Build build) : name_(std::move(name)), build_(std::move(build)) {}
    const std::string& name() const { return name_; }
    bool valid() const { return static_cast<bool>(build_); }
    explicit operator bool() const { return valid(); }
    void BuildInto(GameObject& root) const { build_(root); }

private:
    std::string name_;
    Build build_;
};

// A new tree from the prefab at a world pose, under `parent` (nullptr: a root of the active scene).
// An empty prefab logs an error and returns nullptr.
GameObject* Instantiate(const Prefab& prefab, const Vector3& position = Vector3(0.0f),
                        const Quaternion& rotation = Quaternion(1.0f, 0.0f, 0.0f, 0.0f), Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Transform* parent, bool worldPositionStays = false);
// A copy of an existing tree (components are copied; references inside the tree point to the copies).
GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);

}  // namespace engine
