/*
 * Draws the ladder of chest videos and pays a rung each time Evolui runs. Progress lives in the
 * save under "adsVistos": Evolui raises it, pays by the new count and ends in Checa, which
 * repaints the rungs from the save. OnEnable parks the container off screen, and Inicia and Fecha
 * slide it in and out. Gold, cells and gems are credited through their controllers, the booster
 * stock goes straight into the save, and the chest opens through a hook.
 */
#include "game/ads/ControlaTelaAdsBau.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/ads/ServicosDeAds.h"
#include "game/foundation/ControlaDroneCells.h"
#include "game/foundation/ControlaGemas.h"
#include "game/foundation/ControlaOuro.h"
#include "game/foundation/SaveGame.h"
#include "game/runscreens/BotoesCompra.h"
#include "game/ui/Rastros.h"

engine::Ref<ControlaTelaAdsBau> ControlaTelaAdsBau::Instance;

namespace {

void Mostra(const engine::Ref<engine::GameObject>& go, bool ativo) {
    if (auto* g = go.get()) g->SetActive(ativo);
}

void Texto(const engine::Ref<engine::ui::Label>& l, const std::string& texto) {
    if (auto* label = l.get()) label->setText(texto);
}

// Null for a slot the scene left out or empty, so the caller can skip the trail and still pay.
engine::Transform* Icone(const std::vector<engine::Ref<engine::Transform>>& icones, size_t i) {
    return i < icones.size() ? icones[i].get() : nullptr;
}

}  // namespace

void ControlaTelaAdsBau::Awake() {
    if (!Instance) Instance = this;
}

void ControlaTelaAdsBau::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void ControlaTelaAdsBau::OnEnable() {
    if (auto* c = container.get()) {
        const auto p = c->localPosition();
        // Keeps the y the container already had and moves only x, so Inicia has a distance to
        // slide over.
        c->setLocalPosition({kFora, p.y, 0.0f});
    }
    if (auto* t = tween.get()) t->PlayForward();
}

void ControlaTelaAdsBau::Start() {
    Checa();
}

int32_t ControlaTelaAdsBau::AdsVistos() {
    const int32_t n = SaveGame::Instance().Load<int32_t>("adsVistos", 0);
    if (n >= 0 && n <= NumberOfAdRewards) return n;
    engine::Log::Warning("CONTROLATELAADSBAU: adsVistos " + std::to_string(n) + " NAO EXISTE");
    // A saved 5 is read as 3 and a saved -2 as 0; the save itself is not corrected here.
    return std::clamp<int32_t>(n, 0, NumberOfAdRewards);
}

// Paints one rung as seen or as the current one. A rung needs an entry in checks, numeros and
// fundos alike; otherwise it is logged and left untouched.
void ControlaTelaAdsBau::Marca(size_t degrau, bool visto) {
    if (degrau >= checks.size() || degrau >= numeros.size() || degrau >= fundos.size()) {
        engine::Log::Warning("CONTROLATELAADSBAU: degrau " + std::to_string(degrau) + " NAO EXISTE");
        return;
    }
    auto* fundo = fundos[degrau].get();
    auto* numero = numeros[degrau].get();
    if (visto) {
        Mostra(checks[degrau], true);
        if (numero) numero->gameObject().SetActive(false);
        if (fundo) fundo->setColor(corVisto);
    } else {
        if (fundo) fundo->setColor(corAtual);
        if (numero) numero->setColor(corAtual);
    }
}

void ControlaTelaAdsBau::Checa() {
    auto& save = SaveGame::Instance();
    if (!save.KeyExists("adsVistos")) save.Save<int32_t>("adsVistos", 0);
    Texto(premioTexto1, std::to_string(premio1));
    Texto(premioTexto4, "x" + std::to_string(premio4));
    Texto(premioTexto5, "x" + std::to_string(premio5));
    Texto(premioTexto6, "x" + std::to_string(premio6));
    const int32_t n = AdsVistos();
    // A full ladder has no rung n to highlight, since the indexes end at 2, so this branch ticks
    // all three, swaps the watch button for the large timer and returns.
    if (n >= NumberOfAdRewards) {
        for (size_t i = 0; i < static_cast<size_t>(NumberOfAdRewards); ++i)
            Marca(i, true);
        Mostra(botaoVer, false);
        Mostra(cronometroPequeno, false);
        Mostra(cronometroGrande, true);
        return;
    }
    // With n videos seen, rungs 0 to n - 1 are ticked and rung n is the current one: n = 1 ticks
    // rung 0 and highlights rung 1.
    for (int32_t i = 0; i < n; ++i)
        Marca(static_cast<size_t>(i), true);
    Marca(static_cast<size_t>(n), false);
}

void ControlaTelaAdsBau::Evolui() {
    auto& save = SaveGame::Instance();
    // The switch below works on the new count: the first video takes 0 to 1 and pays case 1. The
    // cap holds a full ladder at 3, which leads to the default branch.
    const int32_t n = std::min(AdsVistos() + 1, NumberOfAdRewards);
    save.Save<int32_t>("adsVistos", n);
    auto* rastros = Rastros::Instance.get();
    switch (n) {
        case 1:
            if (auto* ouro = ControlaOuro::Instance.get()) {
                if (auto* origem = Icone(icones, 0); origem && rastros) rastros->RastroOuro(*origem, premio1);
                ouro->AtualizaOuro(premio1);
            }
            break;
        case 2: {
            // Added in 64 bits and capped at the int32 maximum, so a huge stock cannot wrap to a
            // negative one. A save without the key counts from kEstoqueInicial.
            const int64_t dunveld =
                int64_t{save.Load<int32_t>("qtdBoosterDunveld", BotoesCompra::kEstoqueInicial)} + premio4;
            save.Save<int32_t>("qtdBoosterDunveld", static_cast<int32_t>(std::min<int64_t>(
                                                        dunveld, std::numeric_limits<int32_t>::max())));
            if (auto* drone = ControlaDroneCells::Instance.get()) {
                // The trail is only the visual part; the balance is credited outside this test, so
                // a missing icon costs the player nothing.
                if (auto* origem = Icone(icones, 1); origem && rastros)
                    rastros->RastroDrone(*origem, premio5);
                drone->AtualizaDroneCells(premio5);
            }
            if (auto* gemas = ControlaGemas::Instance.get()) {
                if (auto* origem = Icone(icones, 2); origem && rastros) rastros->RastroGema(*origem, premio6);
                gemas->AtualizaGemas(premio6);
            }
            break;
        }
        default:
            if (ServicosDeAds::abreBau) ServicosDeAds::abreBau();
            Mostra(prompt, false);
            break;
    }
    Checa();
}

void ControlaTelaAdsBau::Inicia() {
    if (auto* c = container.get())
        engine::Tweens::MoveLocalX(*c, 0.0f, 0.3f).SetEase(engine::Ease::OutBack).SetTarget(this);
}

void ControlaTelaAdsBau::Fecha() {
    if (auto* c = container.get())
        engine::Tweens::MoveLocalX(*c, kFora, 0.3f)
            .SetTarget(this)
            .OnComplete([self = engine::Ref<ControlaTelaAdsBau>(this)] {
                // The object goes off only when the slide has ended. The Ref is tested because the
                // screen may be gone by then.
                if (auto* s = self.get()) s->gameObject().SetActive(false);
            });
    if (auto* t = tween.get()) t->PlayReverse();
}
