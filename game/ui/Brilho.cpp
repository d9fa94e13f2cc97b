/*
 * Each Inverte replays the height tween and sends the position tween the opposite way to the
 * previous call, with cima holding which way comes next. OnEnable takes the two ends from the
 * position tween, so it has to run before the first Inverte.
 */
#include "game/ui/Brilho.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenHeight.h"
#include "engine/ui/TweenPosition.h"

namespace {
void Espelha(engine::ui::Sprite& sprite, bool vertical) {
    auto& t = sprite.transform();
    engine::Vector3 s = t.localScale();
    // Working from the absolute value sets the direction instead of toggling it: asking twice for
    // vertical keeps -1.
    s.y = vertical ? -std::fabs(s.y) : std::fabs(s.y);
    t.setLocalScale(s);
}
}  // namespace

void Brilho::RegisterMethods(engine::MethodTable& m) {
    m.Add("Inverte", &Brilho::Inverte);
}

void Brilho::OnEnable() {
    if (auto* p = pos.get()) {
        // The ends are stored crosswise: a tween from 0 to 100 gives inicial 100 and final 0, so
        // the first Inverte, with cima false, runs from 100 to 0.
        inicial = p->to;
        final = p->from;
    }
}

bool Brilho::invertido() const {
    const auto* sprite = brilho.get();
    return sprite && sprite->transform().localScale().y < 0.0f;
}

void Brilho::Inverte() {
    if (auto* a = alt.get()) {
        a->ResetToBeginning();
        a->PlayForward();
    }
    auto* sprite = brilho.get();
    if (auto* p = pos.get()) {
        if (cima) {
            if (sprite) Espelha(*sprite, false);
            p->from = final;
            p->to = inicial;
        } else {
            if (sprite) Espelha(*sprite, true);
            p->from = inicial;
            p->to = final;
        }
        p->ResetToBeginning();
        p->PlayForward();
    }
    cima = !cima;
}
