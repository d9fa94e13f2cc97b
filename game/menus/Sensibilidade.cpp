/*
 * Loads the setting on Start and moves it one step per call. Each change is saved at once and then
 * shown; at either end of the range the call returns without writing.
 */
#include "game/menus/Sensibilidade.h"

#include <string>

#include "engine/storage/Preferences.h"

void Sensibilidade::Start() {
    sensibilidade = engine::Preferences::Instance().GetInt("sensibilidade", 0);
    Mostra();
}

void Sensibilidade::Mostra() {
    // A stored value off the track leaves the knob where it is.
    if (sensibilidade >= kMinimo && sensibilidade <= kMaximo)
        if (auto* b = botaoSensibilidade.get()) {
            auto p = b->localPosition();
            // Level -2 puts the knob at x = -200. The position is read first so that y and z are
            // kept.
            p.x = kPasso * float(sensibilidade);
            b->setLocalPosition(p);
        }
    if (auto* t = texto.get()) t->setText(std::to_string(sensibilidade));
}

void Sensibilidade::Aumenta() {
    if (sensibilidade >= kMaximo) return;
    ++sensibilidade;
    auto& prefs = engine::Preferences::Instance();
    prefs.SetInt("sensibilidade", sensibilidade);
    prefs.Save();
    Mostra();
}

void Sensibilidade::Diminui() {
    if (sensibilidade <= kMinimo) return;
    --sensibilidade;
    auto& prefs = engine::Preferences::Instance();
    prefs.SetInt("sensibilidade", sensibilidade);
    prefs.Save();
    Mostra();
}
