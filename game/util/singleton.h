// Singleton<T>: the base of the game's cross-scene managers (the global game manager, the game data store,
// the gift manager, the sound managers, the UI style manager). The first enabled component of a concrete type
// registers itself and survives scene loads; a later copy destroys its whole object the moment it is enabled,
// so loading a scene that also holds the managers again keeps the first ones and their state.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <typeindex>
#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/util/singleton_lifetime.h"

template <class T>
class Singleton : public engine::Component {
public:
    // The registered object of type T, or nullptr before any T was enabled and once the application has begun
    // to quit. It never searches the scene and never creates an object.
    static T* Instance();

    // Registration (a subclass that overrides OnEnable must call this first). A copy whose type is already
    // registered destroys its own object and gets no callback.
    void OnEnable() override;
    // Sets the quit flag for T, then calls OnQuitCallback().
    void OnApplicationQuit() override;

protected:
    // True once the application began to quit; written only here.
    static bool Quitting() { return state().quitting; }
    virtual void OnQuitCallback() = 0;
    virtual void OnActivatedCallback() = 0;

private:
    using Registry = std::map<std::type_index, engine::Ref<engine::Component>>;
    struct State {
        bool quitting = false;
        std::mutex lock;                      // guards `instances`; only the main thread takes it
        std::unique_ptr<Registry> instances;  // concrete type -> its first enabled object; made on first need
    };
    static State& state() {
        static State s;
        return s;
    }
    static void ResetState() {
        State& s = state();
        std::lock_guard<std::mutex> guard(s.lock);
        s.quitting = false;
        s.instances.reset();
    }
};

template <class T>
T* Singleton<T>::Instance() {
    State& s = state();
    if (s.quitting) return nullptr;
    std::lock_guard<std::mutex> guard(s.lock);
    if (!s.instances) s.instances = std::make_unique<Registry>();
    auto it = s.instances->find(std::type_index(typeid(T)));
    if (it == s.instances->end()) return nullptr;
    return dynamic_cast<T*>(it->second.get());
}

template <class T>
void Singleton<T>::OnEnable() {
    State& s = state();
    if (s.quitting) return;
    {
        std::lock_guard<std::mutex> guard(s.lock);
        if (!s.instances) s.instances = std::make_unique<Registry>();
        const std::type_index key(typeid(*this));
        auto it = s.instances->find(key);
        if (it != s.instances->end()) {
            // Re-enabling the registered object itself keeps it; any other copy goes.
            if (it->second.get() != this) engine::Destroy(gameObject());
            return;
        }
        s.instances->emplace(key, engine::Ref<engine::Component>(this));
        SingletonLifetime::ResetWhenEngineEnds(&Singleton<T>::ResetState);
        engine::DontDestroyOnLoad(gameObject());
    }
    OnActivatedCallback();
}

template <class T>
void Singleton<T>::OnApplicationQuit() {
    state().quitting = true;
    SingletonLifetime::ResetWhenEngineEnds(&Singleton<T>::ResetState);
    OnQuitCallback();
}
