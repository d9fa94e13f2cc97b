/*
 * Runs a label's fade and its 60-unit rise on each enabling. Disabling puts it back where Start
 * found it and leaves both tweens rewound and off, so a pooled copy does not begin its next rise
 * from the height the last one reached.
 */
#include "game/enemy/DunveldInimigo.h"

#include "engine/core/GameObject.h"

void DunveldInimigo::RegisterMethods(engine::MethodTable& m) {
    // The rise tween's end calls it by name.
    m.Add("Destroi", &DunveldInimigo::Destroi);
}

void DunveldInimigo::Start() {
    posicaoInicial = transform().localPosition();
    iniciou_ = true;
}

void DunveldInimigo::OnEnable() {
    if (auto* a = tweenAlpha.get()) {
        a->ResetToBeginning();
        a->PlayForward();
    }
    if (auto* p = tweenPos.get()) {
        engine::Vector3 aqui = transform().localPosition();
        p->from = aqui;
        p->to = {aqui.x, aqui.y + 60.0f, 0.0f};
        p->ResetToBeginning();
        p->PlayForward();
    }
}

void DunveldInimigo::OnDisable() {
    // A label disabled before its Start has no recorded position yet.
    if (iniciou_) transform().setLocalPosition(posicaoInicial);
    if (auto* a = tweenAlpha.get()) {
        a->ResetToBeginning();
        a->setEnabled(false);
    }
    if (auto* p = tweenPos.get()) {
        p->ResetToBeginning();
        p->setEnabled(false);
    }
}

void DunveldInimigo::Destroi() {
    gameObject().SetActive(false);
}
