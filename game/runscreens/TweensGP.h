#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/Tweens.h"

// The run screens' tweens. They run on scaled time, as the screens' timers do, whatever default the run
// gave the library (the car's smoothing runs unscaled). Scaling in is to 1 in 0.3 s with an overshoot,
// scaling out to 0 in 0.2 s pulling back first.
class TweensGP {
  public:
    static engine::TweenHandle Escala(engine::Transform& t, float alvo, float duracao) {
        return engine::Tweens::Scale(t, alvo, duracao).SetUpdate(engine::UpdateMode::Scaled);
    }
    static engine::TweenHandle EscalaX(engine::Transform& t, float alvo, float duracao) {
        return engine::Tweens::ScaleX(t, alvo, duracao).SetUpdate(engine::UpdateMode::Scaled);
    }
    static engine::TweenHandle EscalaZ(engine::Transform& t, float alvo, float duracao) {
        return engine::Tweens::ScaleZ(t, alvo, duracao).SetUpdate(engine::UpdateMode::Scaled);
    }
    static engine::TweenHandle MoveX(engine::Transform& t, float alvo, float duracao) {
        return engine::Tweens::MoveLocalX(t, alvo, duracao).SetUpdate(engine::UpdateMode::Scaled);
    }
    static engine::TweenHandle MoveY(engine::Transform& t, float alvo, float duracao) {
        return engine::Tweens::MoveLocalY(t, alvo, duracao).SetUpdate(engine::UpdateMode::Scaled);
    }
    static engine::TweenHandle RodaPara(engine::Transform& t, engine::Vector3 euler, float duracao) {
        return engine::Tweens::RotateLocal(t, euler, duracao).SetUpdate(engine::UpdateMode::Scaled);
    }
    // Slides a panel to local x, in 0.5 s with an overshoot.
    static void Desliza(const engine::Ref<engine::GameObject>& go, float x) {
        if (auto* g = go.get()) MoveX(g->transform(), x, 0.5f).SetEase(engine::Ease::OutBack);
    }
    static void Entra(const engine::Ref<engine::GameObject>& go, float atraso) {
        if (auto* g = go.get())
            Escala(g->transform(), 1.0f, 0.3f).SetDelay(atraso).SetEase(engine::Ease::OutBack);
    }
    static void Sai(const engine::Ref<engine::GameObject>& go, float atraso) {
        if (auto* g = go.get())
            Escala(g->transform(), 0.0f, 0.2f).SetDelay(atraso).SetEase(engine::Ease::InBack);
    }
    // Grows from 0 to its size (scaling in) after a delay.
    static void Cresce(const engine::Ref<engine::GameObject>& go, float atraso) {
        if (auto* g = go.get()) {
            g->transform().setLocalScale(engine::Vector3::zero);
            Entra(go, atraso);
        }
    }
};
