#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/TweenAlpha.h"

// The boss map's notice, shown for 3 s: a rival of a passed stage who was not beaten comes back only in a
// run of that stage.
class Aviso : public engine::Behaviour {
  public:
    static constexpr float kTempo = 3.0f;
    static engine::Ref<Aviso> Instance;

    engine::Ref<engine::ui::TweenAlpha> tween;

    void Awake() override;
    void OnDestroy() override;
    void Abrir();
    void Fechar();

  private:
    engine::Coroutine Espera();
    engine::CoroutineHandle espera_;
};
