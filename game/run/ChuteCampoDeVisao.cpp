/*
 * Animates a camera's field of view out and back with two delayed tweens sharing one getter,
 * setter and target.
 */
#include "game/run/ChuteCampoDeVisao.h"

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/run/ControlaGameplay.h"

float ChuteCampoDeVisao::Base() {
    if (auto* g = ControlaGameplay::Instance.get()) return g->campoDeVisao;
    return 60.0f;
}

void ChuteCampoDeVisao::Chuta(engine::Camera& camera) {
    const float base = Base();
    // The tweens run after this call returns, so they hold a Ref and test it on each access.
    engine::Ref<engine::Camera> alvo = &camera;
    auto get = [alvo] { return alvo ? alvo->fieldOfView() : 60.0f; };
    auto set = [alvo](float v) {
        if (auto* c = alvo.get()) c->setFieldOfView(v);
    };
    // Both on the camera's field of view: a kick that comes during another replaces it.
    engine::Tweens::FieldOfView(get, set, base + kChute, 0.4f)
        .SetDelay(0.1f)
        .SetEase(engine::Ease::OutBack)
        .SetTarget(&camera, "fieldOfView");
    // Starts at 0.5 s, when the first tween's 0.1 s delay and 0.4 s run have ended.
    engine::Tweens::FieldOfView(get, set, base, 0.8f)
        .SetDelay(0.5f)
        .SetEase(engine::Ease::OutBack)
        .SetTarget(&camera, "fieldOfView");
}
