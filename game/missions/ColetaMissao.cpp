/*
 * Pays out a finished stage and moves the mission on. Clique asks the mission whether the stage is
 * ready, pays gold, gems and drone cells, then advances or closes the mission before it plays the
 * button's effects.
 */
#include "game/missions/ColetaMissao.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/ControlaDroneCells.h"
#include "game/foundation/SaveGame.h"
#include "game/menus/ControlaMenu.h"
#include "game/missions/ControlaMissoesGUI.h"
#include "game/ui/Rastros.h"

void ColetaMissao::Clique() {
    auto* m = missao.get();
    // Only a finished stage pays: a second tap finds the next stage's count at 0.
    if (!m || !m->Pronta()) {
        engine::Log::Info("COLETAMISSAO: etapa NAO EXISTE");
        return;
    }
    Trava();
    // What the stage pays, as its labels show it.
    qtdOuro = m->Ouro();
    qtdGemas = m->Gemas();
    qtdDrone = m->Drones();

    PagaOuroEGemas(qtdOuro, qtdGemas);
    if (qtdDrone > 0) {
        if (auto* w = ControlaDroneCells::Instance.get()) w->AtualizaDroneCells(qtdDrone);
        auto* rastros = Rastros::Instance.get();
        if (auto* i = iconeDrone.get(); rastros && i) rastros->RastroDrone(*i, qtdDrone);
    }

    // etapa is still the stage just paid: 9 moves on to 10, while 10 hides the block and saves
    // stage 0, which keeps it hidden on later starts until a new mission begins.
    if (m->etapa < ControlaMissoesGUI::kEtapas) {
        m->PassouEtapa();
    } else {
        m->SemMissao();
        SaveGame::Instance().Save<int32_t>("missaoEtapaAtual", 0);
    }

    engine::Tweens::Scale(transform(), 0.0f, 0.3f);
    if (auto* l = m->coletados.get()) {
        auto& t = l->transform();
        t.setLocalScale(engine::Vector3::zero);
        engine::Tweens::Scale(t, 1.0f, 0.3f).SetDelay(0.2f);
    }
    if (auto* b = m->brilho.get()) b->SetActive(false);
    if (auto* menu = ControlaMenu::Instance.get())
        if (auto* f = menu->fundo4.get()) f->SetActive(false);
    if (auto* p = distorcao.get()) p->Play();
    if (auto* p = particulas.get()) p->Play();
}
