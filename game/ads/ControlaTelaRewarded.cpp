/*
 * Runs one video offer from the question to the payment. OnEnable rolls the prize, Inicia slides
 * the question view in, and Muda swaps it for the collect view while the container is off screen.
 * Anima then slides it back, or AbreTampa does so for the chest; Coletar pays and calls Fecha,
 * whose slide ends in CompletaFechar, where RetornoGameplay is told and the interstitial is
 * requested. The rolled amounts stay in the fields between these calls, so the roll must come
 * before the collect.
 */
#include "game/ads/ControlaTelaRewarded.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "game/ads/ControlaAds.h"
#include "game/foundation/ControlaDroneCells.h"
#include "game/foundation/ControlaGemas.h"
#include "game/foundation/ControlaOuro.h"
#include "game/foundation/SaveGame.h"
#include "game/runscreens/BotoesCompra.h"
#include "game/ui/Rastros.h"

namespace {

void Mostra(const engine::Ref<engine::GameObject>& go, bool ativo) {
    if (auto* g = go.get()) g->SetActive(ativo);
}

void Liga(const engine::Ref<engine::ui::TapArea>& area, bool ligada) {
    if (auto* a = area.get()) a->setEnabled(ligada);
}

void Altura(const engine::Ref<engine::ui::Sprite>& s, float altura) {
    if (auto* sprite = s.get()) sprite->setHeight(altura);
}

// Both bounds inclusive; a range written backwards is read forwards.
int32_t Sorteio(int32_t de, int32_t ate) {
    // Bounds of 20 and 10 are drawn as 10 to 20.
    if (ate < de) std::swap(de, ate);
    return engine::Random::RangeInclusive(de, ate);
}

// Stops at the int32 limits instead of wrapping, for sums worked out in 64 bits.
int32_t Satura(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void Texto(const engine::Ref<engine::ui::Label>& l, int32_t valor) {
    if (auto* label = l.get()) label->setText("x" + std::to_string(valor));
}

}  // namespace

void ControlaTelaRewarded::RegisterMethods(engine::MethodTable& m) {
    // Muda's Invoke asks for the method by this string, so the two must stay the same.
    m.Add("AbreTampa", &ControlaTelaRewarded::AbreTampa);
}

int32_t ControlaTelaRewarded::PremioOuro(int32_t sorteado, int32_t fase, int32_t ouroColetado) {
    // The division comes last: a roll of 5 at stage 3 gives 5 + 15 / 2 = 12. A roll of 50 at stage
    // 3 gives 125, but with 40 gold collected the floor of 160 wins.
    const int64_t v = int64_t{sorteado} + int64_t{sorteado} * fase / 2;
    return Satura(std::max<int64_t>(v, int64_t{4} * ouroColetado));
}

void ControlaTelaRewarded::OnEnable() {
    Liga(col, true);
    if (auto* t = tween.get()) t->PlayForward();
    if (auto* c = container.get()) c->setLocalPosition({kFora, kAltura, 0.0f});
    auto& save = SaveGame::Instance();
    // Goes up by one each time the screen is enabled, but only in a save that already has the key;
    // this screen does not create it.
    if (save.KeyExists("naoViuAd")) save.Save<int32_t>("naoViuAd", save.Load<int32_t>("naoViuAd", 0) + 1);
    // The roll is kept for later enables, so opening the screen again does not draw another prize.
    if (!jaDeu) {
        jaDeu = true;
        Sorteia();
    }
    if (auto* c = cronometro.get()) c->setText(std::to_string(RetornoGameplay::kTempoOferta));
}

// The chest rolls three amounts and leaves their labels to AbreTampa. The other kinds roll one and
// show it at once; for gold that roll is first scaled by the stage and the run's gold.
void ControlaTelaRewarded::Sorteia() {
    if (tipo == RetornoGameplay::Tipo::bau) {
        valorDadoDrone = Sorteio(valorDadoInicialDrone, valorDadoFinalDrone);
        valorDadoGemas = Sorteio(valorDadoInicialGemas, valorDadoFinalGemas);
        valorDadoOuro = Sorteio(valorDadoInicialOuro, valorDadoFinalOuro);
        return;
    }
    valorDado = Sorteio(valorDadoInicial, valorDadoFinal);
    if (tipo == RetornoGameplay::Tipo::ouro) {
        auto& save = SaveGame::Instance();
        valorDado =
            PremioOuro(valorDado, save.Load<int32_t>("faseAtual", 1), save.Load<int32_t>("ouroColetado", 0));
    }
    Texto(valorDadoTexto, valorDado);
}

void ControlaTelaRewarded::Desliza(float x, float atraso) {
    if (auto* c = container.get())
        engine::Tweens::MoveLocalX(*c, x, 0.3f)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(atraso)
            .SetTarget(this);
}

// Sets both halves of the view, turning the collect parts off as well as the question parts on, so
// it does not depend on what was showing before.
void ControlaTelaRewarded::Inicia() {
    Desliza(0.0f);
    if (tipo != RetornoGameplay::Tipo::bau) {
        Altura(boneco, 750.0f);
        Altura(bonecoSombra, 750.0f);
    }
    for (auto* go : {assistir.get(), pergunta.get(), frase.get(), fechar.get()})
        if (go) go->SetActive(true);
    if (auto* c = cronometro.get()) c->gameObject().SetActive(true);
    Mostra(setas, false);
    Mostra(coleta, false);
    if (auto* s = tocaSom.get()) s->setEnabled(false);
    Liga(colFecha, true);
}

void ControlaTelaRewarded::Muda() {
    Liga(colFecha, false);
    Liga(col, true);
    if (tipo != RetornoGameplay::Tipo::bau) {
        Altura(boneco, 512.0f);
        Altura(bonecoSombra, 512.0f);
    }
    for (auto* go : {assistir.get(), pergunta.get(), frase.get(), fechar.get()})
        if (go) go->SetActive(false);
    if (auto* c = cronometro.get()) c->gameObject().SetActive(false);
    Mostra(setas, true);
    Mostra(coleta, true);
    if (auto* s = tocaSom.get()) s->setEnabled(true);
    // Jumps off screen without a tween, so that the collect view makes its own entrance when
    // Desliza next runs.
    if (auto* c = container.get()) c->setLocalPosition({kFora, kAltura, 0.0f});
    if (tipo == RetornoGameplay::Tipo::bau) {
        Mostra(fogo, true);
        // Overrides the Liga(col, true) above for the chest: taps stay off until AbreTampa, 0.8 s
        // later, has filled in the amounts and turns them on again.
        Liga(col, false);
        Invoke("AbreTampa", 0.8f);
    }
}

void ControlaTelaRewarded::Anima() {
    Desliza(0.0f);
    if (auto* w = woosh.get()) w->Play();
}

void ControlaTelaRewarded::AbreTampa() {
    // Ends the tweens still running on the chest before the lid starts to turn.
    if (auto* b = bau.get()) engine::Tweens::Kill(*b);
    Mostra(fogo, false);
    if (auto* p = particula.get()) p->Play();
    if (auto* p = particula2.get()) p->Play();
    Desliza(0.0f, 0.2f);
    if (auto* t = tampa.get()) {
        const auto e = t->localEulerAngles();
        // The 60 degrees are added to the lid's present angle, so a lid at x = 10 ends at 70.
        engine::Tweens::RotateLocal(*t, {e.x + 60.0f, e.y, e.z}, 0.5f)
            .SetEase(engine::Ease::OutElastic)
            .SetTarget(this);
    }
    if (auto* e = explosao.get()) e->Play();
    Texto(valorDadoDroneTexto, valorDadoDrone);
    Texto(valorDadoGemasTexto, valorDadoGemas);
    Texto(valorDadoOuroTexto, valorDadoOuro);
    Liga(col, true);
}

void ControlaTelaRewarded::Coletar() {
    // Must come first: the screen stays visible during the closing slide, and a second tap there
    // would pay again.
    Liga(col, false);
    auto* rastros = Rastros::Instance.get();
    auto* ouro = ControlaOuro::Instance.get();
    auto* gemas = ControlaGemas::Instance.get();
    auto* drone = ControlaDroneCells::Instance.get();
    // In these three helpers the trail needs both Rastros and an origin, while the credit needs
    // only its controller, so the prize does not depend on the effect.
    auto trilhaOuro = [&](const engine::Ref<engine::Transform>& de, int32_t v) {
        if (rastros && de) rastros->RastroOuro(*de, v);
        if (ouro) ouro->AtualizaOuro(v);
    };
    auto trilhaGemas = [&](const engine::Ref<engine::Transform>& de, int32_t v) {
        if (rastros && de) rastros->RastroGema(*de, v);
        if (gemas) gemas->AtualizaGemas(v);
    };
    auto trilhaDrone = [&](const engine::Ref<engine::Transform>& de, int32_t v) {
        if (rastros && de) rastros->RastroDrone(*de, v);
        if (drone) drone->AtualizaDroneCells(v);
    };
    switch (tipo) {
        case RetornoGameplay::Tipo::boost: {
            auto* r = RetornoGameplay::Instance.get();
            // Picks the booster stock: 0 is Ultra, 1 is Tiro and anything else Dunveld. Without a
            // RetornoGameplay it falls back to 0.
            const int32_t qual = r ? r->qualPremioBoost : 0;
            const char* chave = qual == 0   ? "qtdBoosterUltra"
                                : qual == 1 ? "qtdBoosterTiro"
                                            : "qtdBoosterDunveld";
            auto& save = SaveGame::Instance();
            save.Save<int32_t>(
                chave, Satura(int64_t{save.Load<int32_t>(chave, BotoesCompra::kEstoqueInicial)} + valorDado));
            break;
        }
        case RetornoGameplay::Tipo::drone:
            trilhaDrone(origem, valorDado);
            break;
        case RetornoGameplay::Tipo::gemas:
            trilhaGemas(origem, valorDado);
            break;
        case RetornoGameplay::Tipo::ouro:
            trilhaOuro(origem, valorDado);
            break;
        case RetornoGameplay::Tipo::bau:
            trilhaOuro(origemOuro, valorDadoOuro);
            trilhaGemas(origemGemas, valorDadoGemas);
            trilhaDrone(origemDrone, valorDadoDrone);
            break;
    }
    Fecha();
}

// The closing work waits for the slide to end. With no container there is no slide to wait for, so
// it runs at once; otherwise RetornoGameplay would not hear of the close.
void ControlaTelaRewarded::Fecha() {
    if (auto* c = container.get()) {
        engine::Tweens::MoveLocalX(*c, kFora, 0.3f)
            .SetTarget(this)
            .OnComplete([self = engine::Ref<ControlaTelaRewarded>(this)] {
                if (auto* s = self.get()) s->CompletaFechar();
            });
    } else {
        CompletaFechar();
    }
    if (auto* t = tween.get()) t->PlayReverse();
}

// RetornoGameplay is told first, then the prompt is hidden, and the interstitial is requested
// last, when this screen is already out of the way.
void ControlaTelaRewarded::CompletaFechar() {
    if (auto* r = RetornoGameplay::Instance.get()) r->FechaReward();
    Mostra(prompt, false);
    if (auto* a = ControlaAds::Instance.get()) a->ShowInterstitial(ControlaAds::kGameOver);
}

// The same close without the slide and without asking for an interstitial.
void ControlaTelaRewarded::FechaImediatamente() {
    if (auto* r = RetornoGameplay::Instance.get()) r->FechaReward();
    Mostra(prompt, false);
}
