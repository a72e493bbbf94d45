// ComponentSingleton<T> and ComponentSingletonPersistent<T>: singleton bases over placed components. The
// first finds its object when first asked (an error when the scene holds several) or creates a hidden one;
// the persistent one only answers the object that registered itself at creation and keeps it across scene
// loads.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "game/util/auto_singleton.h"

template <class T>
class ComponentSingleton : public engine::Component {
public:
    static T* Instance() {
        if (_instance) return _instance.get();
        std::vector<T*> found = engine::GameObject::FindObjectsOfType<T>();
        if (!found.empty()) _instance = found.front();
        if (found.size() > 1)
            engine::Debug::LogError("There is more than one " + engine::TypeOf<T>().name + " in the scene.");
        if (!_instance) _instance = UbexTechnologyLibrary::Utilities::detail::CreateHiddenInstance<T>();
        return _instance.get();
    }

private:
    static inline engine::Ref<T> _instance;
};

template <class T>
class ComponentSingletonPersistent : public engine::Component {
public:
    // The object stored by the creation hook, or nullptr; never searches and never creates.
    static T* Instance() { return instance_.get(); }

    // The creation hook (a subclass that overrides Awake must call this first): a second copy destroys its
    // object; the first is stored and kept across scene loads.
    void Awake() override {
        if (instance_ && instance_.get() != this) {
            engine::Destroy(gameObject());
            return;
        }
        instance_ = static_cast<T*>(this);
        engine::DontDestroyOnLoad(gameObject());
    }

private:
    static inline engine::Ref<T> instance_;
};
