// Component: the base of every behaviour attached to a game object, with the lifecycle hooks the engine frame
// calls, routines, delayed calls by name (Invoke) and messages. Only components that override an update hook
// join that hook's update list, so an idle component costs nothing per frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

// Bits of the hooks a component class overrides (found at compile time in AddComponent).
enum HookBits : uint32_t {
    kHookUpdate = 1u << 0,
    kHookFixedUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookCollision = 1u << 3,  // any OnCollision* hook
    kHookTrigger = 1u << 4,    // any OnTrigger* hook
    kHookAnimatorMove = 1u << 5,  // OnAnimatorMove (takes over root motion)
    kHookAnimatorIK = 1u << 6,    // OnAnimatorIK
    kHookAnimator = kHookAnimatorMove | kHookAnimatorIK,
};

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);  // clones copy fields; the copy belongs to no object until attached
    ~Component() override;

    // ---- Lifecycle hooks. All run on the main thread, inside Engine::RunFrame (or a scene load, or the
    // AddComponent/SetActive/Instantiate call that caused them). Any hook may create, destroy, activate or
    // re-parent objects: structural changes are applied safely (destruction at the end of the frame).

    // Once, when the component first becomes part of an active hierarchy ("at creation"), even if the
    // component itself is disabled. Scene set-up fields are already filled in. Do not rely on other
    // components' Awake having run: use Start for that.
    virtual void Awake() {}
    // Each time the component becomes enabled while its object is active in the hierarchy (after Awake).
    virtual void OnEnable() {}
    // Once, in the frame's start phase before the component's first Update; only while enabled. Every
    // component present at load has run Awake and OnEnable by then.
    virtual void Start() {}
    // Each fixed step of `fixedDeltaTime` game seconds, before the physics step. Time::deltaTime() reads
    // fixedDeltaTime here. Apply forces here.
    virtual void FixedUpdate() {}
    // Once per frame, after the fixed steps. Game logic and input go here.
    virtual void Update() {}
    // Once per frame, after Update, delayed calls, routines and tweens. Cameras follow here.
    virtual void LateUpdate() {}
    // When the component stops being enabled and active (disabled, object deactivated, or before OnDestroy).
    virtual void OnDisable() {}
    // When the component or its object is destroyed (end of frame, or scene unload); only if Awake ran.
    // Other objects may already be gone during a scene unload: check Refs.
    virtual void OnDestroy() {}
    // Physics callbacks, after each physics step. Read and write bodies; do not rely on the other object
    // surviving the frame.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    // Animation callbacks: root motion (after the animator moved) and inverse kinematics (per layer).
    virtual void OnAnimatorMove() {}
    virtual void OnAnimatorIK(int /*layerIndex*/) {}
    // Once when the application quits normally, before objects are destroyed.
    virtual void OnApplicationQuit() {}

    // ---- Object access
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;
    const TypeInfo& GetType() const override { return *type_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabledState_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // ---- Routines (stop when the object is deactivated or destroyed; disabling the component keeps them)
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // ---- Delayed calls by operation name (game time; survive disabling; end with the object)
    void Invoke(const std::string& op, float delaySeconds);
    void InvokeRepeating(const std::string& op, float delaySeconds, float repeatSeconds);
    void CancelInvoke(const std::string& op);
    void CancelInvoke();
    bool IsInvoking(const std::string& op) const;
    bool IsInvoking() const;

    // ---- Messages: call the operation `op` on every component of this object that has it.
    template <class... A>
    void SendMessage(const std::string& op, A&&... args) const;

    uint32_t hooks() const { return hooks_; }
    bool started() const { return started_; }

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    const TypeInfo* type_ = nullptr;
    uint32_t hooks_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledState_ = false;  // OnEnable has run and OnDisable has not
    int listIndex_[3] = {-1, -1, -1};  // slots in the Update, FixedUpdate, LateUpdate lists
    int routineCount_ = 0;
    int invokeCount_ = 0;
};

REFLECT_OUT_OF_LINE(Component,
                    PROP(
                        enabled, [](Self& c) { return c.enabled(); },
                        [](Self& c, bool v) { c.SetEnabled(v); }),
                    PROP_RO(isActiveAndEnabled, [](Self& c) { return c.isActiveAndEnabled(); }),
                    PROP_RO(name, [](Self& c) { return c.name(); }),
                    PROP_RO(tag, [](Self& c) { return c.tag(); }))

template <class T>
uint32_t HookMaskOf() {
    uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= kHookLateUpdate;
    using CollisionHook = void (Component::*)(const Collision&);
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), CollisionHook> ||
                  !std::is_same_v<decltype(&T::OnCollisionStay), CollisionHook> ||
                  !std::is_same_v<decltype(&T::OnCollisionExit), CollisionHook>)
        mask |= kHookCollision;
    using TriggerHook = void (Component::*)(Collider&);
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHook> ||
                  !std::is_same_v<decltype(&T::OnTriggerStay), TriggerHook> ||
                  !std::is_same_v<decltype(&T::OnTriggerExit), TriggerHook>)
        mask |= kHookTrigger;
    if constexpr (!std::is_same_v<decltype(&T::OnAnimatorMove), void (Component::*)()>) mask |= kHookAnimatorMove;
    if constexpr (!std::is_same_v<decltype(&T::OnAnimatorIK), void (Component::*)(int)>) mask |= kHookAnimatorIK;
    return mask;
}

}  // namespace engine
