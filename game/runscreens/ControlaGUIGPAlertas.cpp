// The alerts' stand-ins of the run screen controller, until the alert banners exist: they count what was
// asked for and run the boss ladder's hooks once each alert would have closed.

#include "game/run/ControlaGameplay.h"
#include "game/runscreens/ControlaGUIGP.h"

void ControlaGUIGP::AlertaMissao() {
    if (telaPauseAberta) return;
    ++qtdAlertaMissao;
    alertaMissaoAtivo = true;
}

void ControlaGUIGP::AlertaAchiev() {
    if (telaPauseAberta) return;
    ++qtdAlertaAchiev;
}

void ControlaGUIGP::CompletaAlertaMissao() {
    alertaMissaoAtivo = false;
    if (auto* a = alertaMissao.get()) a->SetActive(false);
}

void ControlaGUIGP::CompletaAlertaAchiev() {
    if (auto* a = alertaAchiev.get()) a->SetActive(false);
}

void ControlaGUIGP::AlertaTutorial(int32_t qualTutorial) {
    ultimoAlertaTutorial = qualTutorial;
    qualTt = qualTutorial;
    Invoke("TiraAlertaTutorial", 3.0f);
}

void ControlaGUIGP::AlertaPreChefe(int32_t qualPreChefe) {
    if (telaPauseAberta) return;
    ++qtdAlertaPreChefe;
    ultimoPreChefe = qualPreChefe;
    Invoke("SaiuAlertaPreChefe", kAlertaChefe + kSaida);
}

void ControlaGUIGP::AlertaChefe() {
    if (telaPauseAberta) return;
    ++qtdAlertaChefe;
    arrivedOnBoss_ = true;
    Invoke("SaiuAlertaChefe", kAlertaChefe + kSaida);
}

void ControlaGUIGP::AlertaTutorialNiveis() {
    if (telaPauseAberta) return;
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
