/*
 * Publishes the first instance to wake as the shared one and, when Completa is called, replaces
 * whatever is animating with the title's exit tweens.
 */
#include "game/foundation/Inicializacao.h"

#include "engine/tween/Tweens.h"

engine::Ref<Inicializacao> Inicializacao::Instance;

void Inicializacao::RegisterMethods(engine::MethodTable& m) {
    m.Add("Completa", &Inicializacao::Completa);
}

void Inicializacao::Awake() {
    if (!Instance) Instance = this;
}

void Inicializacao::Completa() {
    // Runs first: called after the exits were started, it would stop them too.
    engine::Tweens::KillAll();
    if (auto* palavra = palavra1.get()) engine::Tweens::MoveLocalX(*palavra, -1400.0f, 0.5f);
    if (auto* palavra = palavra2.get()) engine::Tweens::MoveLocalX(*palavra, 1400.0f, 0.5f);
    if (auto* fogo = fogo1.get()) engine::Tweens::Scale(fogo->transform(), 0.0f, 0.2f);
    if (auto* fogo = fogo2.get()) engine::Tweens::Scale(fogo->transform(), 0.0f, 0.2f);
    // The logo waits 0.3 s and shrinks for 0.4 s, ending at 0.7 s, after the words (0.5 s) and
    // fires (0.2 s).
    if (auto* objeto = logo.get()) {
        engine::Tweens::Scale(objeto->transform(), 0.0f, 0.4f).SetDelay(0.3f).SetEase(engine::Ease::InBack);
    }
}
