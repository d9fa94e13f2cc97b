/*
 * Recentres the shop's two sections, brings the menu to the shop page and closes the screens above
 * it. A delayed call to Desabilita then switches the sections' centring off and hands each scroll
 * view its earlier target back. _anteriores carries those targets between the two calls, so both
 * methods must list the sections in the same order.
 */
#include "game/liveops/CentralizaLoja.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ScrollView.h"
#include "game/foundation/ServicosDoMenu.h"
#include "game/liveops/ControlaTelaRanking.h"
#include "game/menus/ControlaEscolhaPersonagem.h"
#include "game/menus/ControlaMapa.h"
#include "game/menus/ControlaMenu.h"
#include "game/powerups/PowerUpScreenController.h"
#include "game/ui/Prompt.h"

namespace {

template <typename T>
void FechaTela() {
    if (auto* t = engine::GameObject::FindObjectOfType<T>(); t && !t->IsClosing()) t->Close();
}

}  // namespace

void CentralizaLoja::RegisterMethods(engine::MethodTable& m) {
    m.Add("Desabilita", &CentralizaLoja::Desabilita);
}

void CentralizaLoja::Centralizar() {
    // The limit is inclusive: step 40 still does nothing, 41 is the first that works.
    if (ServicosDoMenu::PassoTutorial() <= kPassoTutorial) return;
    const std::array<engine::ui::CenterOnChild*, 2> secoes{objGemas.get(), objOuro.get()};
    for (size_t i = 0; i < secoes.size(); ++i) {
        auto* c = secoes[i];
        if (!c) continue;
        // On a second tap before Desabilita the section is still enabled, and saving again could
        // replace the real earlier target with the section itself.
        if (!c->enabled()) {
            auto* sv = c->scrollView();
            _anteriores[i] = sv ? sv->centerOnChild : engine::Ref<engine::ui::CenterOnChild>();
        }
        c->setEnabled(true);
        c->Recenter();
    }
    if (auto* m = ControlaMenu::Instance.get()) {
        auto* centro = m->centro.get();
        // Tabs count from 1 and the array from 0, so tab 5 is entry 4.
        if (auto* tela = m->telaCentralizada[kAbaLoja - 1].get(); centro && tela) centro->CenterOn(tela);
    }
    if (auto* p = Prompt::Instance.get(); p && p->aberto()) p->Fechar();
    FechaTela<PowerUpScreenController>();
    FechaTela<ControlaEscolhaPersonagem>();
    FechaTela<ControlaTelaRanking>();
    FechaTela<ControlaMapa>();
    if (auto* p = prompt.get(); p && p->isActiveAndEnabled() && !p->IsClosing()) p->Close();
    Invoke(&CentralizaLoja::Desabilita, kEsperaDesabilita);
}

void CentralizaLoja::Desabilita() {
    const std::array<engine::ui::CenterOnChild*, 2> secoes{objGemas.get(), objOuro.get()};
    for (size_t i = 0; i < secoes.size(); ++i) {
        auto* c = secoes[i];
        if (!c) continue;
        c->setEnabled(false);
        auto* sv = c->scrollView();
        // Gives the view back only if nothing else has taken it meanwhile and the earlier target
        // is still active.
        if (auto* antes = _anteriores[i].get();
            sv && !sv->centerOnChild && antes && antes != c && antes->isActiveAndEnabled())
            sv->centerOnChild = _anteriores[i];
        _anteriores[i].reset();
    }
}
