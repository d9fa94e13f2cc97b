#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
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

    // The boss ladder's alerts: each closes after its time on screen and, once slid out (0.5 s), calls the
    // run controller's hook. An alert asked for while the pause screen is up is dropped with its hook.
    static constexpr float kAlertaChefe = 3.0f;
    static constexpr float kAlertaTreino = 2.5f;
    static constexpr float kSaida = 0.5f;
    engine::Ref<engine::Transform> chefe;            // boss icon of the "next" panel
    engine::Ref<engine::Transform> barraComputador;  // the post-game rival bar
    int32_t qtdAlertaPreChefe = 0, qtdAlertaChefe = 0, qtdAlertaTreino = 0;
    int32_t ultimoPreChefe = -1;
    int32_t qtdLente = 0, qtdTelaFinal = 0;
    bool telaFinalMatouChefe = false;
    // The first touch closes the start screen and opens the top bar (counted until those screens exist).
    int32_t qtdTiraTelaInicial = 0, qtdIniciaTopo = 0;
    bool topoItensVisivel = true;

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
    void AlertaPreChefe(int32_t qualPreChefe);
    void AlertaChefe();
    void AlertaTutorialNiveis();
    void IniciaLente();
    void IniciaTelaFinal(bool matouChefe);
    void TiraTelaInicial();
    void TiraTopoItens();
    void IniciaTopo();
    // The hooks' ends (named timers).
    void SaiuAlertaPreChefe();
    void SaiuAlertaChefe();
    void SaiuAlertaTreino();
};
