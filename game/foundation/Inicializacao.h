#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// The title art of the boot scene and its exit animation.
class Inicializacao : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    engine::Ref<engine::Transform> palavra1;
    engine::Ref<engine::Transform> palavra2;
    engine::Ref<engine::GameObject> logo;
    engine::Ref<engine::GameObject> fogo1;
    engine::Ref<engine::GameObject> fogo2;

    static engine::Ref<Inicializacao> Instance;

    void Awake() override;
    // Bound to the end of the title animation: the words slide out, the fires and then the logo shrink away.
    void Completa();
};
