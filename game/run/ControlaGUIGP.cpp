/*
 * Tracks the state of the run's death, pause and alert screens, and slows or restores the game
 * clock around a pause. The run controller and other callers reach it through Instance.
 */
#include "game/run/ControlaGUIGP.h"

#include "engine/core/Time.h"
#include "game/run/MoveCarro.h"

engine::Ref<ControlaGUIGP> ControlaGUIGP::Instance;

ControlaGUIGP::ControlaGUIGP() {
    // AlertaTutorial invokes this method by name, so both strings must match.
    RegisterMethod("TiraAlertaTutorial", &ControlaGUIGP::TiraAlertaTutorial);
}

void ControlaGUIGP::Awake() {
    if (!Instance) Instance = this;
}

void ControlaGUIGP::Start() {
    podePausar = true;
}

void ControlaGUIGP::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void ControlaGUIGP::IniciaTelaMorto() {
    morreu = true;
    ++qtdTelaMorto;
}

void ControlaGUIGP::TiraTelaMorto(bool tiraLente) {
    (void)tiraLente;
    morreu = false;
}

void ControlaGUIGP::IniciaTelaPause() {
    // Stays false until Start has run, so a pause asked for earlier is ignored.
    if (!podePausar) return;
    pauseAberto = true;
    engine::Time::setTimeScale(0.2f);
    if (auto* col = colLente.get()) col->setEnabled(false);
}

void ControlaGUIGP::TiraTelaPause() {
    pauseAberto = false;
    auto* carro = MoveCarro::Instance.get();
    // Closing a pause during the car's bullet state returns to 0.6 slow motion, not to full speed.
    engine::Time::setTimeScale(carro && carro->bullet ? 0.6f : 1.0f);
}

void ControlaGUIGP::AlertaMissao() {
    if (pauseAberto) return;
    ++qtdAlertaMissao;
}

void ControlaGUIGP::AlertaAchiev() {
    if (pauseAberto) return;
    ++qtdAlertaAchiev;
}

void ControlaGUIGP::AlertaTutorial(int32_t qualTutorial) {
    ultimoAlertaTutorial = qualTutorial;
    Invoke("TiraAlertaTutorial", 3.0f);
}
