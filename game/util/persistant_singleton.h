// PersistantSingleton<T> and ExpiringSingleton<T>: singleton bases that find their object in the loaded
// scenes when first asked, or create one. The persistent one keeps the object it creates across scene loads;
// the expiring one does not, and answers nothing once any object of its type has been destroyed.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "game/util/singleton_lifetime.h"

template <class T>
class PersistantSingleton : public engine::Component {
public:
    // The stored object; when there is none: the one object of type T in the loaded scenes (an error when
    // there are several), or a new object "(singleton) T" kept across scene loads.
    static T* Instance();
    // Sets applicationIsQuitting (which Instance does not read).
    void OnDestroy() override;

protected:
    static inline bool applicationIsQuitting = false;

private:
    static inline engine::Ref<T> _instance;
    static inline std::mutex _lock;
    static void ResetState() { applicationIsQuitting = false; }
};

template <class T>
class ExpiringSingleton : public engine::Component {
public:
    // None once applicationIsQuitting is set; otherwise as PersistantSingleton, but several objects give the
    // first without a message and a created object is not kept across scene loads.
    static T* Instance();
    void OnDestroy() override;

protected:
    static inline bool applicationIsQuitting = false;

private:
    static inline engine::Ref<T> _instance;
    static inline std::mutex _lock;
    static void ResetState() { applicationIsQuitting = false; }
};

template <class T>
T* PersistantSingleton<T>::Instance() {
    std::lock_guard<std::mutex> guard(_lock);
    if (_instance) return _instance.get();
    const std::string typeName = engine::TypeOf<T>().name;
    std::vector<T*> found = engine::GameObject::FindObjectsOfType<T>();
    if (!found.empty()) _instance = found.front();
    if (found.size() > 1) {
        engine::Debug::LogError(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
            "Reopening "
            "the scene might fix it.");
        return _instance.get();
    }
    if (!_instance) {
        engine::GameObject* holder = engine::GameObject::Create("(singleton) " + typeName);
        _instance = holder->AddComponent<T>();
        engine::DontDestroyOnLoad(holder);
        engine::Debug::Log("[Singleton] An instance of " + typeName + " is needed in the scene, so '" +
                           holder->name() + "' was created with DontDestroyOnLoad.");
    } else {
        engine::Debug::Log("[Singleton] Using instance already created: " + _instance->gameObject()->name());
    }
    return _instance.get();
}

template <class T>
void PersistantSingleton<T>::OnDestroy() {
    applicationIsQuitting = true;
    SingletonLifetime::ResetWhenEngineEnds(&PersistantSingleton<T>::ResetState);
}

template <class T>
T* ExpiringSingleton<T>::Instance() {
    if (applicationIsQuitting) return nullptr;
    std::lock_guard<std::mutex> guard(_lock);
    if (_instance) return _instance.get();
    std::vector<T*> found = engine::GameObject::FindObjectsOfType<T>();
    if (!found.empty()) _instance = found.front();
    if (found.size() > 1) return _instance.get();
    if (!_instance) {
        engine::GameObject* holder = engine::GameObject::Create("(singleton) " + engine::TypeOf<T>().name);
        _instance = holder->AddComponent<T>();
    } else {
        engine::Debug::Log("[Singleton] Using instance already created: " + _instance->gameObject()->name());
    }
    return _instance.get();
}

template <class T>
void ExpiringSingleton<T>::OnDestroy() {
    applicationIsQuitting = true;
    SingletonLifetime::ResetWhenEngineEnds(&ExpiringSingleton<T>::ResetState);
}
