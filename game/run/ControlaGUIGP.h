#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"

// The run's screens and heads-up display. This holds what the run calls now; the run screens complete it.
class ControlaGUIGP : public engine::Behaviour {
  public:
    static engine::Ref<ControlaGUIGP> Instance;

    bool morreu = false;
    bool podePausar = false;
    bool pauseAberto = false;
    engine::Ref<engine::BoxCollider> colLente;

    // How often each screen was asked for, read by the run's tests until the screens exist.
    int32_t qtdTelaMorto = 0;
    int32_t qtdAlertaMissao = 0;
    int32_t qtdAlertaAchiev = 0;
    int32_t ultimoAlertaTutorial = -1;

    ControlaGUIGP();
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void IniciaTelaMorto();
    void TiraTelaMorto(bool tiraLente);
    void IniciaTelaPause();
    void TiraTelaPause();
    void AlertaMissao();
    void AlertaAchiev();
    void AlertaTutorial(int32_t qualTutorial);
    void TiraAlertaTutorial() {}
};
