#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class ControlaGUIGP;
class VariaveisUsuario;
class ControlaAchievsGUI;
class ControlaGameplay;
class ControlaGemas;

// The revive buttons of the death screen: a revive paid with gems, or granted by a video.
class Continua : public engine::Behaviour {
  public:
    static engine::Ref<Continua> Instance;

    engine::Ref<ControlaGUIGP> gui;
    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<ControlaAchievsGUI> achievs;
    engine::Ref<ControlaGameplay> gameplay;
    engine::Ref<ControlaGemas> gemasCtrl;
    int32_t qualAchievBloco10 = 0;
    int32_t indexBloco10 = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The gem button.
    void Continuar();
    // After the revive video's reward.
    void ContinuarAd();

  private:
    void PegaReferencias();
    // The revive is on offer: the player is dead and the death screen (or its video search) is up. A second
    // tap while the screen closes, or one after the countdown ended, finds nothing to pay for.
    bool PodeReviver(bool comBusca) const;
    void ContaAchievRevive();
};
