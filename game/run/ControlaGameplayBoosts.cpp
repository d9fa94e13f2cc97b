#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/car/MoveCarro.h"
#include "game/run/ControlaGameplay.h"

// The pre-run boosters' icons on the run screen: an icon grows in while its booster is on and shrinks away
// when it ends; the weapon and score icons stack under the ones that are on.

namespace {

constexpr float kDuracao = 0.25f;

void Escala(engine::Transform* t, bool ligado) {
    if (!t) return;
    if (ligado) t->gameObject().SetActive(true);
    engine::Tweens::Scale(*t, ligado ? 1.0f : 0.0f, kDuracao)
        .SetEase(ligado ? engine::Ease::OutBack : engine::Ease::InBack);
}

void MostraFill(const engine::Ref<engine::ui::TweenAlpha>& fill) {
    auto* f = fill.get();
    if (!f) return;
    f->gameObject().SetActive(true);
    engine::Tweens::Scale(f->transform(), 1.0f, kDuracao).SetEase(engine::Ease::OutBack);
}

void Desce(engine::Transform* t, float y) {
    if (t) engine::Tweens::MoveLocalY(*t, y, kDuracao).SetDelay(0.1f);
}

void Conta(const engine::Ref<engine::ui::TweenAlpha>& fill) {
    if (auto* f = fill.get()) {
        f->ResetToBeginning();
        f->PlayForward();
    }
}

}  // namespace

void ControlaGameplay::OrganizaBoosts() {
    Escala(iconeBoostUltra.get(), boostUltra);
    if (boostUltra) MostraFill(fill1);
    Escala(iconeBoostTiro.get(), boostTiro);
    if (boostTiro) {
        Desce(iconeBoostTiro.get(), boostUltra ? -295.0f : -220.0f);
        MostraFill(fill2);
    }
    Escala(iconeBoostDunveld.get(), boostDunveld);
    if (boostDunveld) {
        const int acima = (boostUltra ? 1 : 0) + (boostTiro ? 1 : 0);
        Desce(iconeBoostDunveld.get(), acima == 2 ? -360.0f : acima == 1 ? -295.0f : -220.0f);
        MostraFill(fill3);
    }
}

void ControlaGameplay::IniciaBoosts() {
    if (boostUltra) Conta(fill1);
    if (boostTiro) Conta(fill2);
    if (boostDunveld) Conta(fill3);
}

void ControlaGameplay::TiraBoostDunveld() {
    boostDunveld = false;
    OrganizaBoosts();
}

void ControlaGameplay::TiraBoostTiro() {
    // Takes back the level the booster gave at the first touch.
    if (boostTiro)
        if (auto* c = carro.get()) c->levelTiro -= 1;
    boostTiro = false;
    OrganizaBoosts();
}
