#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/TweenScale.h"
#include "game/finalbosses/TiroDeChefe.h"

// A shot of the eighth boss: it rests on its gun, inactive; once activated it grows, leaves for the shot
// container and flies on at 10 units a second until it hits the player or passes behind the car, then goes
// back to its gun and disables itself.
class Chefe8Tiro : public TiroDeChefe {
  public:
    engine::Ref<engine::ui::TweenScale> tween;  // scene: its growth
    engine::Vector3 posInicial;                 // scene: resting local position under pai

    void OnEnable() override;
    void Reseta() override;
};
