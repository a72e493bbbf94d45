// ComponentExtensions and SceneObjectExtensions: add a component, get an existing one or add it, and ask
// whether one exists, on the object of a component or on a scene object.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class SceneObjectExtensions {
public:
    template <class T>
    static T* AddComponent(engine::GameObject* gameObject) {
        return gameObject->AddComponent<T>();
    }
    template <class T>
    static T* GetOrAddComponent(engine::GameObject* gameObject) {
        if (T* existing = gameObject->GetComponent<T>()) return existing;
        return gameObject->AddComponent<T>();
    }
    template <class T>
    static bool HasComponent(const engine::GameObject* gameObject) {
        return gameObject->GetComponent<T>() != nullptr;
    }
};

class ComponentExtensions {
public:
    template <class T>
    static T* AddComponent(const engine::Component* component) {
        return SceneObjectExtensions::AddComponent<T>(component->gameObject());
    }
    template <class T>
    static T* GetOrAddComponent(const engine::Component* component) {
        return SceneObjectExtensions::GetOrAddComponent<T>(component->gameObject());
    }
    template <class T>
    static bool HasComponent(const engine::Component* component) {
        return SceneObjectExtensions::HasComponent<T>(component->gameObject());
    }
};
