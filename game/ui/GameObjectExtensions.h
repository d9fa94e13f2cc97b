#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

class GameObjectExtensions {
  public:
    // The object's T, added when it has none.
    template <typename T>
    static T& GetOrAddComponent(engine::GameObject& object) {
        if (T* existing = object.GetComponent<T>()) return *existing;
        return object.AddComponent<T>();
    }

    // The T of the object or of its nearest parent that has one, active or not.
    template <typename T>
    static bool TryGetComponentInParent(const engine::GameObject& object, T*& component) {
        for (const engine::Transform* t = &object.transform(); t; t = t->parent()) {
            if (T* found = t->gameObject().GetComponent<T>()) {
                component = found;
                return true;
            }
        }
        component = nullptr;
        return false;
    }
};
