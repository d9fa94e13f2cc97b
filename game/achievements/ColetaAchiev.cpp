#include "game/achievements/ColetaAchiev.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/achievements/ControlaAchievsGUI.h"
#include "game/foundation/ControlaGasolina.h"

void ColetaAchiev::Coleta() {
    auto* achievs = ControlaAchievsGUI::Instance.get();
    // Only a finished slot pays: a second tap while the button shrinks finds the slot already emptied.
    if (!achievs || !achievs->Pronto(qualAchiev)) {
        engine::Log::Info("COLETAACHIEV: slot " + std::to_string(qualAchiev) + " NAO EXISTE");
        return;
    }
    Trava();
    // The amounts the slot's labels show.
    qtdOuro = achievs->qtdOuroPorFase;
    qtdGemas = achievs->qtdGema;
    qtdGasol = achievs->qtdGasol;
    engine::Tweens::Scale(transform(), 0.0f, 0.3f).SetTarget(this);

    achievs->ColetaAchiev(qualAchiev);

    PagaOuroEGemas(qtdOuro, qtdGemas);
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
