#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/ui/IAndroidBackButtonListener.h"

class Prompt;

// The menu's back key: the listeners, then a fixed chain of screens to close, then the quit question.
class BackAndroid : public engine::Behaviour {
  public:
    // The key does nothing up to this tutorial step.
    static constexpr int kUltimoPassoSemVoltar = 50;
    static constexpr int kAlturaSair = 600;

    static engine::Ref<BackAndroid> Instance;

    engine::Ref<Prompt> prompt;
    engine::Ref<engine::Transform> sair;
    engine::Ref<engine::GameObject> rewarded1;
    engine::Ref<engine::GameObject> rewarded2;
    engine::Ref<engine::GameObject> rewarded3;
    engine::Ref<engine::GameObject> rewarded4;
    engine::Ref<engine::GameObject> rewarded5;
    engine::Ref<engine::GameObject> eventosPremio;
    engine::Ref<engine::GameObject> promptPromo;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // One back press.
    void Voltar();

    static void Subscribe(IAndroidBackButtonListener& listener);
    static void Unsubscribe(IAndroidBackButtonListener& listener);
    size_t listenerCount() const { return _listeners.size(); }

  private:
    bool VoltaMenu();
    std::vector<IAndroidBackButtonListener*> _listeners;
};
