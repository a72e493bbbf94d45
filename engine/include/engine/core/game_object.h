// GameObject: a named node of a scene with a tag, a layer, an active flag, a Transform, child objects and
// components. A scene owns its root objects; an object owns its children and its components.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    // Creates an object in the active scene (as a root, or under `parent`). Outside a scene load or a
    // prefab, its components wake as they are added.
    static GameObject* Create(const std::string& name = "GameObject", GameObject* parent = nullptr);

    const TypeInfo& GetType() const override;

    const std::string& name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    const std::string& tag() const { return tag_; }
    void SetTag(const std::string& tag);  // an undefined tag logs an error and keeps the old one
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);  // 0..31
    void SetLayerRecursively(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating calls Awake (first time) and OnEnable on the components that become active, deactivating
    // calls OnDisable and stops their routines; each exactly once, children included.
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    Scene* scene() const { return scene_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // "a/b/c" below this object (names of children, depth by depth).
    GameObject* FindChild(const std::string& path) const;
    std::string Path() const;  // names from the root: "Canvas/HUD/Points"

    template <class T, class... A>
    T* AddComponent(A&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    Component* GetComponentByType(const TypeInfo& type) const;  // first component of that type (or derived)

    // Calls `op` on every component of this object that has an operation of that name (nothing when the
    // object is inactive). Returns how many components received it.
    int SendMessageValues(const std::string& op, const std::vector<Value>& args) const;
    template <class... A>
    int SendMessage(const std::string& op, A&&... args) const {
        return SendMessageValues(op, {ToValue(args)...});
    }
    // The same on this object and all its descendants.
    int BroadcastMessageValues(const std::string& op, const std::vector<Value>& args) const;

    // Scene-wide searches (active objects only unless stated). Not for per-frame use.
    static GameObject* Find(const std::string& nameOrPath);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    // A copy of `original` under `parent` (nullptr: a root of the active scene). Components are copied with
    // their copy constructors; reflected references into the copied tree are pointed at the copies.
    static GameObject* CloneTree(const GameObject& original, GameObject* parent);
    // Visits every object of every loaded scene, depth first; stop by returning false. Re-parenting asked
    // for inside `visit` takes effect when the walk ends, so the walk meets every object once.
    static void ForEachObject(const std::function<bool(GameObject&)>& visit);

    ~GameObject() override;

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    explicit GameObject(std::string name);
    Component* AttachComponent(std::unique_ptr<Component> c, const TypeInfo& type, uint32_t hooks);
    void ReplaceTransform(std::unique_ptr<Transform> t, const TypeInfo& type);
    void SetParentInternal(GameObject* newParent);  // ownership move only; Transform handles the maths
    void RefreshActiveInHierarchy();

    // Where the object is in the destruction of its tree: collected (disabled with it; it may still be taken
    // out of the tree and live on), dying (its OnDestroy has run; it stays in the tree and goes with it).
    enum class DestroyStage : uint8_t { None, Collected, Dying };

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    Transform* transform_ = nullptr;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    DestroyStage destroyStage_ = DestroyStage::None;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

REFLECT_OUT_OF_LINE(GameObject,
                    PROP(
                        name, [](Self& g) { return g.name(); }, [](Self& g, std::string v) { g.SetName(v); }),
                    PROP(
                        tag, [](Self& g) { return g.tag(); }, [](Self& g, std::string v) { g.SetTag(v); }),
                    PROP(
                        layer, [](Self& g) { return g.layer(); }, [](Self& g, int v) { g.SetLayer(v); }),
                    PROP_RO(activeSelf, [](Self& g) { return g.activeSelf(); }),
                    PROP_RO(activeInHierarchy, [](Self& g) { return g.activeInHierarchy(); }), OP(SetActive))

// Tags and layers of the game (fixed lists).
namespace Tags {
bool IsDefined(const std::string& tag);
const std::vector<std::string>& All();
}  // namespace Tags

class LayerMask {
public:
    static int NameToLayer(const std::string& name);  // -1 when unknown
    static std::string LayerToName(int layer);        // "" when unnamed
    static int GetMask(std::initializer_list<std::string> names);
    static constexpr int kEverything = ~0;
    static constexpr int kDefaultRaycastLayers = ~(1 << 2);  // all layers but "Ignore Raycast"
};

// Removes the object (with its children) or the component at the end of the frame, or `delaySeconds` of game
// time later. Refs to it read as null from then on.
void Destroy(Object* object, float delaySeconds = 0.0f);
inline void Destroy(GameObject* object, float delaySeconds = 0.0f) {
    Destroy(static_cast<Object*>(object), delaySeconds);
}
// Keeps a root object (and its children) across scene loads.
void DontDestroyOnLoad(GameObject* object);

// ---- template implementations ----------------------------------------------------------------------------

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must derive from engine::Component");
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    if constexpr (std::is_base_of_v<Transform, T>) {
        ReplaceTransform(std::move(c), TypeOf<T>());
    } else {
        AttachComponent(std::move(c), TypeOf<T>(), HookMaskOf<T>());
    }
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& child : children_)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    std::function<void(const GameObject&)> walk = [&](const GameObject& g) {
        if (!includeInactive && !g.activeInHierarchy_) return;
        for (T* t : g.GetComponents<T>()) out.push_back(t);
        for (auto& child : g.children_) walk(*child);
    };
    walk(*this);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    ForEachObject([&](GameObject& g) {
        if (!includeInactive && !g.activeInHierarchy()) return true;
        for (auto& c : g.components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) {
                if (!includeInactive && !c->enabled()) continue;
                found = t;
                return false;
            }
        }
        return true;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    ForEachObject([&](GameObject& g) {
        if (!includeInactive && !g.activeInHierarchy()) return true;
        for (auto& c : g.components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) {
                if (!includeInactive && !c->enabled()) continue;
                out.push_back(t);
            }
        return true;
    });
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>() : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_ ? gameObject_->GetComponents<T>() : std::vector<T*>{};
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
template <class... A>
void Component::SendMessage(const std::string& op, A&&... args) const {
    if (gameObject_) gameObject_->SendMessageValues(op, {ToValue(args)...});
}

}  // namespace engine
