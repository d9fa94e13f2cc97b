/*
 * Ties the ad search to the dialog frame's life. Setup hooks the frame's events: opening starts
 * the poll, the start of closing stops it, and the end of closing unhooks the panel and runs the
 * caller's close action. Fechar takes the same route through the frame when it is open.
 */
#include "game/ads/BuscaAdPrompt.h"

#include <utility>

#include "game/ui/Prompt.h"

void BuscaAdPrompt::Setup(const std::string& placement, std::function<void()> mostrarAd,
                          std::function<void()> fechar) {
    BuscaAd::Setup(placement, std::move(mostrarAd), std::move(fechar));
    Desliga();
    auto* quadro = Prompt::Instance.get();
    if (!quadro) return;
    _quadro = quadro;
    // The handlers hold a Ref and not a bare pointer, so an event arriving after the panel is gone
    // does nothing.
    const auto self = engine::Ref<BuscaAdPrompt>(this);
    _abrir = quadro->AoAbrir.Add([self] {
        if (auto* s = self.get()) s->Abrir();
    });
    _iniciar = quadro->AoIniciarFechar.Add([self] {
        if (auto* s = self.get()) s->AoIniciarFechar();
    });
    _terminar = quadro->AoTerminarFechar.Add([self] {
        if (auto* s = self.get()) s->AoTerminarFechar();
    });
}

void BuscaAdPrompt::Desliga() {
    // Unhooks from the frame that was bound, which need not be the current Prompt::Instance. An id
    // of 0 means not hooked, so repeated calls are harmless.
    if (auto* quadro = _quadro.get()) {
        if (_abrir) quadro->AoAbrir.Remove(_abrir);
        if (_iniciar) quadro->AoIniciarFechar.Remove(_iniciar);
        if (_terminar) quadro->AoTerminarFechar.Remove(_terminar);
    }
    _abrir = _iniciar = _terminar = 0;
    _quadro.reset();
}

void BuscaAdPrompt::Fechar() {
    if (auto* quadro = _quadro.get(); quadro && quadro->aberto()) {
        quadro->FecharImediatamente();
        return;
    }
    // Not in the frame (never opened, or already closed): the close still reaches the caller once.
    AoTerminarFechar();
}

void BuscaAdPrompt::FecharAnimado() {
    auto* quadro = _quadro.get();
    if (!quadro) return;
    quadro->podeFechar = true;
    quadro->Fechar();
}

void BuscaAdPrompt::AoIniciarFechar() {
    // Stops the search as the animation begins, so no video starts over a closing frame; the
    // caller's action waits for the closed event.
    StopPolling();
}

void BuscaAdPrompt::AoTerminarFechar() {
    StopPolling();
    Desliga();
    // Taking the callback out before calling it keeps it to one run, even if it leads back to a
    // close.
    if (auto fechar = std::exchange(aoFechar, nullptr)) fechar();
}

void BuscaAdPrompt::OnDestroy() {
    Desliga();
}
