#include "game/runscreens/ControlaGUIGP.h"

#include "engine/core/Time.h"
#include "game/car/MoveCarro.h"
#include "game/run/ControlaGameplay.h"

engine::Ref<ControlaGUIGP> ControlaGUIGP::Instance;

ControlaGUIGP::ControlaGUIGP() {
    RegisterMethod("TiraAlertaTutorial", &ControlaGUIGP::TiraAlertaTutorial);
    RegisterMethod("SaiuAlertaPreChefe", &ControlaGUIGP::SaiuAlertaPreChefe);
    RegisterMethod("SaiuAlertaChefe", &ControlaGUIGP::SaiuAlertaChefe);
    RegisterMethod("SaiuAlertaTreino", &ControlaGUIGP::SaiuAlertaTreino);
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
    if (!podePausar) return;
    pauseAberto = true;
    // The pause closes the alerts: their score hooks are dropped with them.
    CancelInvoke("SaiuAlertaPreChefe");
    CancelInvoke("SaiuAlertaChefe");
    CancelInvoke("SaiuAlertaTreino");
    engine::Time::setTimeScale(0.2f);
    if (auto* col = colLente.get()) col->setEnabled(false);
}

void ControlaGUIGP::TiraTelaPause() {
    pauseAberto = false;
    auto* carro = MoveCarro::Instance.get();
    engine::Time::setTimeScale(carro && carro->bullet ? 0.6f : 1.0f);
}

void ControlaGUIGP::TiraTelaInicial() {
    ++qtdTiraTelaInicial;
}

void ControlaGUIGP::TiraTopoItens() {
    topoItensVisivel = false;
}

void ControlaGUIGP::IniciaTopo() {
    ++qtdIniciaTopo;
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

void ControlaGUIGP::AlertaPreChefe(int32_t qualPreChefe) {
    if (pauseAberto) return;
    ++qtdAlertaPreChefe;
    ultimoPreChefe = qualPreChefe;
    Invoke("SaiuAlertaPreChefe", kAlertaChefe + kSaida);
}

void ControlaGUIGP::AlertaChefe() {
    if (pauseAberto) return;
    ++qtdAlertaChefe;
    Invoke("SaiuAlertaChefe", kAlertaChefe + kSaida);
}

void ControlaGUIGP::AlertaTutorialNiveis() {
    if (pauseAberto) return;
    ++qtdAlertaTreino;
    Invoke("SaiuAlertaTreino", kAlertaTreino + kSaida);
}

void ControlaGUIGP::SaiuAlertaPreChefe() {
    if (auto* g = ControlaGameplay::Instance.get()) g->VarskPreChefe();
}

void ControlaGUIGP::SaiuAlertaChefe() {
    if (auto* g = ControlaGameplay::Instance.get()) g->VarskChefes();
}

void ControlaGUIGP::SaiuAlertaTreino() {
    if (auto* g = ControlaGameplay::Instance.get()) g->VarskTutorial();
}

void ControlaGUIGP::IniciaLente() {
    ++qtdLente;
}

void ControlaGUIGP::IniciaTelaFinal(bool matouChefe) {
    ++qtdTelaFinal;
    telaFinalMatouChefe = matouChefe;
}
