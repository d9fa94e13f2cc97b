#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "sdk/core/ApplicationUtils.h"
#include "sdk/core/TypeNames.h"

namespace Zendrel::Core {

// A singleton scene component, created on first use on its own object kept across scene loads, and not
// created while the application quits: `class AdsManager : public AMonoSingleton<AdsManager>`. The object is
// named after TypeNames::Of<T>() (T::TypeName when declared, else the simple class name). T needs a public
// default constructor. Main thread only, like every scene object.
//
// The base reacts to no engine hook: a copy placed in a scene by hand is not adopted, and a second copy is
// not destroyed.
template <typename T>
class AMonoSingleton : public engine::Behaviour {
  public:
    // None while the application quits and no live instance exists; callers test for it. A destroyed
    // instance is replaced by a new one.
    static T* Instance() {
        EnsureInstanceExists();
        return _instance.get();
    }
    // True for a live instance only; never creates one.
    static bool InstanceExists() { return static_cast<bool>(_instance); }
    static void EnsureInstanceExists() {
        if (_instance || ApplicationUtils::IsQuitting()) return;
        _instance = engine::Ref<T>(CreateInstance());
    }
    // Creates a new object and component without storing it and without asking about quitting.
    static T& CreateInstance() {
        auto& object = engine::GameObject::Create(TypeNames::Of<T>());
        engine::GameObject::DontDestroyOnLoad(object);
        return object.template AddComponent<T>();
    }

  protected:
    AMonoSingleton() = default;

  private:
    static inline engine::Ref<T> _instance;
};

}  // namespace Zendrel::Core
