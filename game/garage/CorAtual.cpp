/*
 * Keeps the colour swatch in step with the game colour and scales the palette between 0 and 1 to
 * open or close it. Start paints the swatch from VariaveisDeJogo; later, Cores and the garage
 * screen reach it through the shared Instance.
 */
#include "game/garage/CorAtual.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/VariaveisDeJogo.h"

engine::Ref<CorAtual> CorAtual::Instance;

engine::ui::Sprite* CorAtual::cor() {
    if (!_cor) _cor = gameObject().GetComponent<engine::ui::Sprite>();
    return _cor.get();
}

void CorAtual::Awake() {
    // The first one awake keeps the slot, and OnDestroy clears it only for its holder.
    if (!Instance) Instance = this;
}

void CorAtual::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void CorAtual::Start() {
    AtualizaCor();
}

void CorAtual::AbreCores() {
    if (aberto) {
        FechaCores();
        return;
    }
    aberto = true;
    if (auto* c = cores.get())
        engine::Tweens::Scale(*c, 1.0f, kDuracao)
            .SetEase(engine::Ease::OutBack)
            .SetUpdate(engine::UpdateMode::Scaled);
}

void CorAtual::FechaCores() {
    aberto = false;
    if (auto* c = cores.get())
        engine::Tweens::Scale(*c, 0.0f, kDuracao)
            .SetEase(engine::Ease::InBack)
            .SetUpdate(engine::UpdateMode::Scaled);
}

void CorAtual::AtualizaCor() {
    if (auto* jogo = VariaveisDeJogo::Instance.get()) Pinta(jogo->cor);
}

void CorAtual::Pinta(const engine::Color& c) {
    if (auto* s = cor()) s->setColor(c);
}
