// AutoSingleton<T> and AutoSingletonPersistent<T>: singleton bases of the in-house library that find their
// object in the loaded scenes when first asked, or create a hidden holder object for it. The persistent one
// also keeps a placed object across scene loads and removes later copies.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace UbexTechnologyLibrary::Utilities {

namespace detail {
// A holder for an instance nobody placed: kept across scene loads, like an object hidden from the scene.
template <class T>
T* CreateHiddenInstance() {
    engine::GameObject* holder = engine::GameObject::Create(engine::TypeOf<T>().name);
    engine::DontDestroyOnLoad(holder);
    return holder->AddComponent<T>();
}
}  // namespace detail

template <class T>
class AutoSingleton : public engine::Component {
public:
    // The stored object; when there is none: any loaded object of type T, else a new hidden one.
    static T* Instance() {
        if (!instance_) instance_ = engine::GameObject::FindObjectOfType<T>();
        if (!instance_) instance_ = detail::CreateHiddenInstance<T>();
        return instance_.get();
    }

private:
    static inline engine::Ref<T> instance_;
};

template <class T>
class AutoSingletonPersistent : public engine::Component {
public:
    static T* Instance() {
        if (!instance_) instance_ = engine::GameObject::FindObjectOfType<T>();
        if (!instance_) instance_ = detail::CreateHiddenInstance<T>();
        return instance_.get();
    }

    // The creation hook (a subclass that overrides Awake must call this first): keeps this object across
    // scene loads, then either stores it or, when another instance is stored, destroys this object.
    void Awake() override {
        engine::DontDestroyOnLoad(gameObject());
        if (instance_ && instance_.get() != this) {
            engine::Destroy(gameObject());
            return;
        }
        instance_ = static_cast<T*>(this);
    }

private:
    static inline engine::Ref<T> instance_;
};

}  // namespace UbexTechnologyLibrary::Utilities
