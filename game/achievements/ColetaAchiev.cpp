#include "game/achievements/ColetaAchiev.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/achievements/ControlaAchievsGUI.h"
#include "game/foundation/ControlaGasolina.h"
#include "game/foundation/ControlaGemas.h"
#include "game/foundation/ControlaOuro.h"
#include "game/ui/Rastros.h"

void ColetaAchiev::Mostra() {
    auto& go = gameObject();
    go.SetActive(true);
    transform().setLocalScale(engine::Vector3::one);
    if (auto* c = col.get()) c->setEnabled(true);
    if (auto* t = tween.get()) {
        t->ResetToBeginning();
        t->setEnabled(true);
    }
}

void ColetaAchiev::Coleta() {
    auto* achievs = ControlaAchievsGUI::Instance.get();
    // Only a finished slot pays: a second tap while the button shrinks finds the slot already emptied.
    if (!achievs || !achievs->Pronto(qualAchiev)) {
        engine::Log::Info("COLETAACHIEV: slot " + std::to_string(qualAchiev) + " NAO EXISTE");
        return;
    }
    if (auto* c = col.get()) c->setEnabled(false);
    if (auto* t = tween.get()) t->setEnabled(false);
    // The amounts the slot's labels show.
    qtdOuro = achievs->qtdOuroPorFase;
    qtdGemas = achievs->qtdGema;
    qtdGasol = achievs->qtdGasol;
    engine::Tweens::Scale(transform(), 0.0f, 0.3f).SetTarget(this);

    achievs->ColetaAchiev(qualAchiev);

    auto* rastros = Rastros::Instance.get();
    if (qtdOuro > 0) {
        if (auto* i = iconeOuro.get(); rastros && i) rastros->RastroOuro(*i, qtdOuro);
        if (auto* w = ControlaOuro::Instance.get()) w->AtualizaOuro(qtdOuro);
    }
    if (qtdGemas > 0) {
        if (auto* i = iconeGemas.get(); rastros && i) rastros->RastroGema(*i, qtdGemas);
        if (auto* w = ControlaGemas::Instance.get()) w->AtualizaGemas(qtdGemas);
    }
    if (qtdGasol > 0)
        if (auto* w = ControlaGasolina::Instance.get()) w->UsaGasolina(qtdGasol, true);
    StartCoroutine(Some());
}

engine::Coroutine ColetaAchiev::Some() {
    co_await engine::WaitForSeconds(0.1f);
    if (auto* p = particula.get()) p->Play();
    co_await engine::WaitForSeconds(0.4f);
    gameObject().SetActive(false);
}
