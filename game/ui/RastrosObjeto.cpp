/*
 * Flies the coins and gems of one trail slot from a source to the owner's icons. RastroOuro and
 * RastroGema stop the previous run, place the pieces, start one tween per piece and restart the
 * amount text. Completion callbacks then hide the pieces, shake the icon and play the owner's
 * particles, and the closing piece of each side deactivates the group. That group's active state
 * is the busy flag which ouroOcupado and gemaOcupada read.
 */
#include "game/ui/RastrosObjeto.h"

#include <string>

#include "engine/tween/Tweens.h"
#include "game/ui/Rastros.h"
#include "game/ui/RastrosComum.h"

// A missing group counts as busy, because RastroOuro could not play on it.
bool RastrosObjeto::ouroOcupado() const {
    auto* g = rastroOuro.get();
    return !g || g->activeSelf();
}

bool RastrosObjeto::gemaOcupada() const {
    auto* g = rastroGema.get();
    return !g || g->activeSelf();
}

void RastrosObjeto::RastroOuro(engine::Transform& origem, int valor) {
    auto* dono = rastro.get();
    auto* grupo = rastroOuro.get();
    if (!dono || !grupo) return;
    // Tweens of an earlier run are stopped first. Left alive, they would keep pulling the coins,
    // and their callbacks could hide a coin or the group in the middle of the new run.
    for (auto& m : rastrosOuro)
        if (auto* moeda = m.get()) engine::Tweens::Kill(moeda);
    grupo->transform().setPosition(origem.position());
    for (auto& m : rastrosOuro)
        if (auto* moeda = m.get()) moeda->gameObject().SetActive(true);
    grupo->SetActive(true);

    const auto inicio = origem.position();
    // Without an icon the coins stay at the source, but their tweens still run, so the closing
    // callback still frees the slot.
    const auto destino = dono->iconeOuro ? dono->iconeOuro->position() : inicio;
    // The callbacks capture a Ref and test it before use, because the slot may be gone when a coin
    // lands.
    const engine::Ref<RastrosObjeto> self(this);
    for (size_t i = 0; i < rastrosOuro.size(); ++i) {
        auto* moeda = rastrosOuro[i].get();
        if (!moeda) continue;
        // Only x and y travel. The coin keeps the z it has here, read after the group was moved.
        const float z = moeda->position().z;
        moeda->setPosition(rastros::NoPlano(inicio, z));
        auto handle = engine::Tweens::Move(*moeda, rastros::NoPlano(destino, z), kDuracoesOuro[i])
                          .SetEase(engine::Ease::InBack)
                          .SetUpdate(engine::UpdateMode::Scaled);
        // Coin 1 has the longest flight, 2.7 against 1.8 to 2.5 for the others, so the group goes
        // off after they have landed. Its own arrival brings no shake or particles.
        if (i == kMoedaFinal) {
            handle.OnComplete([self] {
                if (auto* s = self.get()) s->DesativaOuro();
            });
        } else {
            handle.OnComplete([self, coin = engine::Ref<engine::Transform>(moeda)] {
                auto* s = self.get();
                if (s && coin) s->DesativaRastro(coin->gameObject());
            });
        }
    }
    if (auto* t = textoOuro.get()) t->setText("+" + std::to_string(valor));
    rastros::Reinicia(alphaOuro.get(), posOuro.get());
}

void RastrosObjeto::BalancaIcone(engine::Transform& icone, bool gemas) {
    auto* dono = rastro.get();
    if (!dono) return;
    // A piece can land while the icon still shakes from the one before. Stopping that shake and
    // returning to the owner's stored position makes each shake start from rest, so offsets do not
    // add up.
    engine::Tweens::Kill(&icone);
    icone.setLocalPosition(gemas ? dono->posIconeGemas : dono->posIcone);
    const engine::Ref<RastrosObjeto> self(this);
    engine::Tweens::ShakePosition(icone, 0.5f, 10.0f, 25.0f, 50.0f, true).OnComplete([self, gemas] {
        if (auto* s = self.get()) gemas ? s->AjustaGemas() : s->Ajusta();
    });
}

void RastrosObjeto::DesativaRastro(engine::GameObject& qualRastro) {
    // Hidden before the owner is looked up, so the coin disappears even when the owner is gone.
    qualRastro.SetActive(false);
    auto* dono = rastro.get();
    if (!dono) return;
    if (auto* icone = dono->iconeOuro.get()) BalancaIcone(*icone, false);
    rastros::Toca(dono->particulaOuro.get());
}

void RastrosObjeto::DesativaOuro() {
    if (auto* g = rastroOuro.get()) g->SetActive(false);
}

// Runs when a gold shake ends and puts the icon exactly back on its stored position.
void RastrosObjeto::Ajusta() {
    auto* dono = rastro.get();
    if (dono && dono->iconeOuro) dono->iconeOuro->setLocalPosition(dono->posIcone);
}

void RastrosObjeto::RastroGema(engine::Transform& origem, int valor) {
    auto* dono = rastro.get();
    auto* grupo = rastroGema.get();
    if (!dono || !grupo) return;
    for (auto* g : {rastroGema1.get(), rastroGema2.get()})
        if (g) engine::Tweens::Kill(g);
    grupo->transform().setPosition(origem.position());
    // With valor 1 only the second gem is shown; from 2 up both are. The second gem closes the
    // trail, so it takes part whatever the amount.
    if (auto* g = rastroGema1.get()) g->gameObject().SetActive(valor > 1);
    if (auto* g = rastroGema2.get()) g->gameObject().SetActive(true);
    grupo->SetActive(true);

    const auto inicio = origem.position();
    const auto destino = dono->iconeGema ? dono->iconeGema->position() : inicio;
    for (auto* g : {rastroGema1.get(), rastroGema2.get()})
        if (g) g->setPosition(rastros::NoPlano(inicio, g->position().z));

    const engine::Ref<RastrosObjeto> self(this);
    // The same test as for showing the gem: a hidden first gem gets no tween, and so causes no
    // shake.
    if (auto* g = rastroGema1.get(); g && valor > 1) {
        engine::Tweens::Move(*g, rastros::NoPlano(destino, g->position().z), kDuracaoGema1)
            .SetEase(engine::Ease::InBack)
            .SetUpdate(engine::UpdateMode::Scaled)
            .OnComplete([self, gema = engine::Ref<engine::Transform>(g)] {
                auto* s = self.get();
                if (s && gema) s->DesativaRastroGema(gema->gameObject());
            });
    }
    // Lands at 2.3, after the first gem's 2.1, so the group stays active until both have arrived.
    if (auto* g = rastroGema2.get()) {
        engine::Tweens::Move(*g, rastros::NoPlano(destino, g->position().z), kDuracaoGema2)
            .SetEase(engine::Ease::InBack)
            .SetUpdate(engine::UpdateMode::Scaled)
            .OnComplete([self] {
                if (auto* s = self.get()) s->DesativaGema();
            });
    }
    if (auto* t = textoGemas.get()) t->setText("+" + std::to_string(valor));
    rastros::Reinicia(alphaGemas.get(), posGemas.get());
}

void RastrosObjeto::DesativaRastroGema(engine::GameObject& qualRastro) {
    qualRastro.SetActive(false);
    auto* dono = rastro.get();
    if (!dono) return;
    if (auto* icone = dono->iconeGema.get()) BalancaIcone(*icone, true);
    rastros::Toca(dono->particulaGemas.get());
}

// Unlike DesativaOuro, this also counts as a landing: with valor 1 no other gem arrives, so the
// shake and particles must come from here.
void RastrosObjeto::DesativaGema() {
    if (auto* dono = rastro.get()) {
        rastros::Toca(dono->particulaGemas.get());
        if (auto* icone = dono->iconeGema.get()) BalancaIcone(*icone, true);
    }
    if (auto* g = rastroGema.get()) g->SetActive(false);
}

void RastrosObjeto::AjustaGemas() {
    auto* dono = rastro.get();
    if (!dono || !dono->iconeGema) return;
    // Stops whatever tween still drives the icon, which could otherwise overwrite the position set
    // next.
    engine::Tweens::Kill(dono->iconeGema.get());
    dono->iconeGema->setLocalPosition(dono->posIconeGemas);
}
