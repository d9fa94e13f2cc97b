#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class BotoesCompra;

// The holder of the start screen's three booster video buttons and of the pre-run booster buttons they
// refill. The ad bridge hides the video buttons after a booster video and selects the booster it paid.
class SorteiaAdBooster : public engine::Behaviour {
  public:
    static engine::Ref<SorteiaAdBooster> Instance;

    engine::Ref<engine::GameObject> botaoUltra, botaoTiro, botaoVarsk;
    engine::Ref<BotoesCompra> selecionaUltra, selecionaTiro, selecionaVarsk;

    void Awake() override;
    void OnDestroy() override;
    void EscondeBotoes();
};
