#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"

// The floating "+N" label of a kill, one per copy of the label pool: it fades and rises, and its tween's end
// hands it back to the pool through Destroi.
class DunveldInimigo : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    engine::Ref<engine::ui::TweenAlpha> tweenAlpha;
    engine::Ref<engine::ui::TweenPosition> tweenPos;
    engine::Vector3 posicaoInicial;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void Destroi();

  private:
    bool iniciou_ = false;
};
