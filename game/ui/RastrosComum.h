/*
 * Small helpers for trail effects that accept null pointers: they restart a pair of tweens, start
 * idle particles, and give a point another depth.
 */
#pragma once

#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"

// What the trail slots and the trails share.
namespace rastros {

// Rewinding before playing lets a tween that already finished run again from its start.
inline void Reinicia(engine::ui::TweenAlpha* alpha, engine::ui::TweenPosition* pos) {
    for (engine::ui::WidgetTween* t :
         {static_cast<engine::ui::WidgetTween*>(alpha), static_cast<engine::ui::WidgetTween*>(pos)}) {
        if (!t) continue;
        t->ResetToBeginning();
        t->PlayForward();
    }
}

// A system that is already playing is left to run, so landings close together do not restart it.
inline void Toca(engine::ParticleSystem* p) {
    if (p && !p->isPlaying()) p->Play();
}

inline engine::Vector3 NoPlano(const engine::Vector3& xy, float z) {
    return {xy.x, xy.y, z};
}

}  // namespace rastros
