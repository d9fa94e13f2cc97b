/*
 * Handles the back key by trying targets in a fixed order and letting the first that applies take
 * the press. Update detects the key and Voltar walks the order: listeners, reward screens, the
 * open dialog, the event prize, the promotion, the tab history and last the exit dialog. Listeners
 * register through static calls that do nothing without an instance.
 */
#include "game/ui/BackAndroid.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "game/foundation/ServicosDoMenu.h"
#include "game/ui/Prompt.h"

engine::Ref<BackAndroid> BackAndroid::Instance;

void BackAndroid::Awake() {
    if (!Instance) Instance = this;
}

void BackAndroid::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void BackAndroid::Subscribe(IAndroidBackButtonListener& listener) {
    auto* self = Instance.get();
    if (!self) return;
    // Stored as a bare pointer: a listener must unsubscribe before it is destroyed.
    self->_listeners.push_back(&listener);
    // Highest priority first; equal ones keep their order of subscription.
    std::stable_sort(self->_listeners.begin(), self->_listeners.end(),
                     [](auto* a, auto* b) { return a->Priority() > b->Priority(); });
}

void BackAndroid::Unsubscribe(IAndroidBackButtonListener& listener) {
    auto* self = Instance.get();
    if (!self) return;
    auto& l = self->_listeners;
    if (auto it = std::find(l.begin(), l.end(), &listener); it != l.end()) l.erase(it);
}

void BackAndroid::Update() {
    if (engine::Input::backKeyDown()) Voltar();
}

void BackAndroid::Voltar() {
    if (ServicosDoMenu::PassoTutorial() <= kUltimoPassoSemVoltar) return;

    if (!_listeners.empty()) {
        // Only the front listener is told, and the press goes no further.
        _listeners.front()->OnBackButtonPressed();
        return;
    }

    for (auto* tela : {rewarded1.get(), rewarded2.get(), rewarded3.get(), rewarded4.get(), rewarded5.get()}) {
        if (!tela || !tela->activeInHierarchy()) continue;
        // An active screen takes the press even when no closing hook is set.
        if (ServicosDoMenu::fechaRewarded) ServicosDoMenu::fechaRewarded(*tela);
        return;
    }

    auto* frame = prompt.get();
    if (frame && frame->aberto() && frame->podeFechar) {
        frame->Fechar();
        return;
    }

    if (auto* premio = eventosPremio.get(); premio && premio->activeInHierarchy()) {
        if (ServicosDoMenu::pegaPremioEvento) ServicosDoMenu::pegaPremioEvento();
        return;
    }

    if (ServicosDoMenu::promoAberta && ServicosDoMenu::promoAberta()) {
        if (ServicosDoMenu::fechaPromo) ServicosDoMenu::fechaPromo();
        return;
    }

    if (VoltaMenu()) return;

    if (frame) {
        if (auto* conteudo = sair.get()) frame->Abrir(*conteudo, "sairDoJogo", kAlturaSair, true);
    }
}

bool BackAndroid::VoltaMenu() {
    HistoricoDoMenu* menu = ServicosDoMenu::menu ? ServicosDoMenu::menu() : nullptr;
    if (!menu || !menu->memoriaMenus || !menu->contagemMemoria) return false;
    auto& memoria = *menu->memoriaMenus;
    int& contagem = *menu->contagemMemoria;
    if (memoria.empty() || contagem < 2) return false;

    // With the list {0, 2, 4, 1} and a count of 3, the count becomes 2, tab 4 is opened and the
    // trailing 1 is erased.
    --contagem;
    if (menu->back) *menu->back = true;
    // The count and the list are kept by the menu: an index past the list changes no tab.
    if (size_t(contagem) < memoria.size() && menu->clique) menu->clique(memoria[size_t(contagem)], false);
    if (size_t(contagem) + 1 < memoria.size()) memoria.erase(memoria.begin() + contagem + 1);
    if (menu->back) *menu->back = false;
    return true;
}
