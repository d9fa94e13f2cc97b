/*
 * Shows a run's XP gain on a bar without writing to the save. Enabling the component reloads level
 * and XP through Inicia, so earlier gains shown here are dropped. AtualizaXP then computes the new
 * level and the width, Tween animates the bar, and Checa runs at its end to celebrate a level and
 * replay what did not fit.
 */
#include "game/runscreens/ControlaXPGP.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/SaveGame.h"
#include "game/foundation/VariaveisDeJogo.h"
#include "game/runscreens/BarrasGP.h"

engine::Ref<ControlaXPGP> ControlaXPGP::Instance;

void ControlaXPGP::Awake() {
    if (!Instance) Instance = this;
}

void ControlaXPGP::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void ControlaXPGP::OnEnable() {
    Inicia();
}

void ControlaXPGP::Inicia() {
    // A run opened without the menu leaves the game variables' XP per level at 0: the scene's value then.
    if (auto* jogo = VariaveisDeJogo::Instance.get(); jogo && jogo->xpNecessario > 0)
        xpNecessario = jogo->xpNecessario;
    // A block size of 0 marks an unusable setting, which AtualizaXP refuses. The product is taken
    // in 64 bits and capped to fit the 32-bit field.
    xpBarra =
        xpNecessario > 0 ? static_cast<int32_t>(std::min<int64_t>(int64_t{5} * xpNecessario, INT32_MAX)) : 0;
    auto& save = SaveGame::Instance();
    xpAtual = save.Load<int32_t>("xp", 0);
    nivelAtual = save.Load<int32_t>("nivel", 0);
    passouDeNivel = false;
    resto = 0;
    if (auto* b = barra.get()) {
        const auto largura = BarrasGP::Largura(xpAtual, xpBarra, kLarguraBarra);
        b->gameObject().SetActive(largura.has_value());
        b->setWidth(static_cast<float>(largura.value_or(0)));
    }
    if (auto* l = nivelTexto.get()) l->setText(std::to_string(nivelAtual));
}

void ControlaXPGP::AtualizaXP(int32_t qtdXP) {
    if (xpBarra <= 0) {
        engine::Log::Warning("CONTROLAXPGP: xpNecessario " + std::to_string(xpNecessario) + " COM PROBLEMA");
        return;
    }
    const int64_t total = int64_t{xpAtual} + qtdXP;
    // At level 7 with 25000 XP per level the limit is 25000 * 3 = 75000, and only a total above it
    // passes. One call raises the level by one at most.
    if (total > int64_t{xpNecessario} * (nivelAtual % 5 + 1)) {
        passouDeNivel = true;
        ++nivelAtual;
    }
    const int64_t livre = BarrasGP::LarguraLivre(total, xpBarra, kLarguraBarra).value_or(0);
    if (total >= xpBarra) resto = livre - kLarguraBarra;
    const float de = barra ? barra->width() : 0.0f;
    Tween(de, static_cast<float>(std::min<int64_t>(livre, kLarguraBarra)));
}

void ControlaXPGP::Tween(float de, float para) {
    auto* b = barra.get();
    if (!b) {
        Checa();
        return;
    }
    b->setWidth(de);
    // The callbacks hold references that are tested on each use, so a tween that outlives the bar
    // or this component does nothing.
    engine::Tweens::To([r = engine::Ref<engine::ui::Sprite>(b)] { return r ? r->width() : 0.0f; },
                       [r = engine::Ref<engine::ui::Sprite>(b)](float w) {
                           if (auto* s = r.get()) s->setWidth(w);
                       },
                       para, 1.0f)
        .SetUpdate(engine::UpdateMode::Scaled)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([self = engine::Ref<ControlaXPGP>(this)] {
            if (auto* s = self.get()) s->Checa();
        });
}

void ControlaXPGP::Checa() {
    if (passouDeNivel) {
        // Lowered at once, because the replay below ends in another Checa that would otherwise
        // shake the panel a second time.
        passouDeNivel = false;
        if (auto* l = nivelTexto.get()) l->setText(std::to_string(nivelAtual));
        if (auto* p = painel.get())
            engine::Tweens::ShakePosition(*p, 0.7f, 15.0f, 25.0f, 50.0f)
                .SetUpdate(engine::UpdateMode::Scaled);
        if (auto* e = explosao.get()) e->Play();
    }
    if (resto > 0) {
        const auto para = static_cast<float>(std::min<int64_t>(resto, kLarguraBarra));
        // Cleared before Tween, which calls Checa directly when there is no bar and would
        // otherwise recurse without end.
        resto = 0;
        Tween(0.0f, para);
    }
}
