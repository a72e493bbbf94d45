// Instantiate: building prefabs and cloning existing trees inside a construction batch, so components wake
// only once the whole tree is finished and placed.
#include "engine/core/prefab.h"

#include <unordered_map>

#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

namespace {
// Closes the batch even if a builder throws.
struct BatchScope {
    BatchScope() { Engine::Current().BeginBatch(); }
    ~BatchScope() { Engine::Current().EndBatch(); }
};

// The parent is set first because the pose is given in world space; attaching afterwards could
// shift an object that was already placed.
void Place(GameObject& root, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    if (parent) root.transform()->SetParent(parent, false);
    root.transform()->SetPositionAndRotation(position, rotation);
}
}  // namespace

GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    if (!prefab.valid()) {
        Debug::LogError("Instantiate: the prefab '{}' is empty (not set up in the scene?)", prefab.name());
        return nullptr;
    }
    // Opened before the root exists and closed when the function returns, which is after the final
    // pose is set.
    BatchScope batch;
    GameObject* root = GameObject::Create(prefab.name(), parent ? parent->gameObject() : nullptr);
    try {
        prefab.BuildInto(*root);
    } catch (const std::exception& e) {
        // The exception stops here: the root stays in the scene with whatever was built so far, is
        // placed as usual and is returned to the caller.
        Debug::LogError("Instantiate: building the prefab '{}' failed: {}", prefab.name(), e.what());
    }
    root->transform()->SetPositionAndRotation(position, rotation);
    return root;
}

// Without a parent, or with worldPositionStays false, the pose left by BuildInto stands as the
// local pose. An exception from the builder passes on to the caller here, with the batch closed on
// the way out.
GameObject* Instantiate(const Prefab& prefab, Transform* parent, bool worldPositionStays) {
    if (!prefab.valid()) {
        Debug::LogError("Instantiate: the prefab '{}' is empty (not set up in the scene?)", prefab.name());
        return nullptr;
    }
    BatchScope batch;
    GameObject* root = GameObject::Create(prefab.name(), parent ? parent->gameObject() : nullptr);
    prefab.BuildInto(*root);
    if (parent && worldPositionStays) {
        // The prefab's own pose is a world pose: keep it in the world.
        Vector3 p = root->transform()->localPosition();
        Quaternion r = root->transform()->localRotation();
        // The numbers read as local are written back as world values. With an unrotated, unscaled
        // parent at x = 10 and a prefab pose of x = 3, the object ends at world x = 3, so its
        // local x becomes -7.
        root->transform()->SetPositionAndRotation(p, r);
    }
    return root;
}

GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    BatchScope batch;
    // Copied as a root first, so that Place can attach it and then set the pose. The local scale
    // taken over from the original is kept.
    GameObject* root = GameObject::CloneTree(original, nullptr);
    Place(*root, position, rotation, parent);
    return root;
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    BatchScope batch;
    GameObject* root = GameObject::CloneTree(original, parent ? parent->gameObject() : nullptr);
    if (parent) {
        root->transform()->SetLocalPosition(original.transform()->localPosition());
        root->transform()->SetLocalRotation(original.transform()->localRotation());
    } else {
        // A copy without a parent takes the original's world pose: local x = 3 under a plain
        // parent at x = 10 puts the new root at x = 13.
        root->transform()->SetPositionAndRotation(original.transform()->position(), original.transform()->rotation());
    }
    return root;
}

// Works in two passes. The first copies objects and components and records each original with its
// copy in map; the second redirects references. They cannot be merged, because a component may
// refer to an object that is copied later.
GameObject* GameObject::CloneTree(const GameObject& original, GameObject* parent) {
    std::unordered_map<const Object*, Object*> map;
    std::vector<std::pair<const Component*, Component*>> clones;
    std::function<GameObject*(const GameObject&, GameObject*)> copy = [&](const GameObject& src,
                                                                          GameObject* into) {
        GameObject* dst = Create(src.name_, into);
        map[&src] = dst;
        dst->tag_ = src.tag_;
        dst->layer_ = src.layer_;
        const Transform& st = *src.transform_;
        // Create has already made a plain Transform, so a swap is needed just for derived types
        // that know how to clone themselves.
        if (&st.GetType() != &TypeOf<Transform>() && st.GetType().cloneComponent) {
            auto* t = static_cast<Transform*>(st.GetType().cloneComponent(st));
            dst->ReplaceTransform(std::unique_ptr<Transform>(t), st.GetType());
            clones.emplace_back(&st, dst->transform_);
        }
        // Written after the possible swap, since setting the pose earlier would go to a transform
        // that ReplaceTransform destroys.
        dst->transform_->SetLocalPosition(st.localPosition());
        dst->transform_->SetLocalRotation(st.localRotation());
        dst->transform_->SetLocalScale(st.localScale());
        map[&st] = dst->transform_;
        // Slot 0 is the transform, handled above.
        for (size_t i = 1; i < src.components_.size(); ++i) {
            const Component& c = *src.components_[i];
            if (c.destroyRequested()) continue;
            if (!c.GetType().cloneComponent) {
                Debug::LogError("Instantiate: {} on '{}' cannot be copied; the copy goes without it", c.GetType().name,
                                src.name_);
                continue;
            }
            Component* copyOf = c.GetType().cloneComponent(c);
            // The object takes ownership, and copyOf stays valid as a plain pointer for the map.
            // The hooks come from the source component instead of being worked out again.
            dst->AttachComponent(std::unique_ptr<Component>(copyOf), c.GetType(), c.hooks_);
            map[&c] = copyOf;
            clones.emplace_back(&c, copyOf);
        }
        // Done before the children are copied, so they are created under an inactive parent and
        // begin inactive in the hierarchy.
        if (!src.activeSelf_) dst->SetActive(false);
        for (auto& child : src.children_)
            if (!child->destroyRequested()) copy(*child, dst);
        return dst;
    };
    GameObject* root = copy(original, parent);
    // References inside the copied tree point at the copies.
    for (auto& [src, dst] : clones) {
        // Each type lists its own fields, so the base chain is walked to reach inherited ones.
        for (const TypeInfo* t = &dst->GetType(); t; t = t->base)
            for (const FieldInfo& f : t->fields) {
                if (!f.set) continue;
                Value v = f.get(static_cast<Object*>(const_cast<Component*>(src)));
                if (v.kind() != Value::Kind::Object) continue;
                auto it = map.find(v.asObject());
                // A target outside the copied tree is not in map, so that reference keeps pointing
                // at the original object.
                if (it != map.end()) f.set(static_cast<Object*>(dst), Value::FromObject(it->second));
            }
    }
    return root;
}

}  // namespace engine
