#pragma once

#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/ui/TweenScale.h"
#include "game/bosses/PadraoChefe.h"

// The fifth boss: tween moves between the lanes and five cannons firing a shell each every 0.9 s, with the
// damage relay and the finishing bridge.
class Chefe5 : public PadraoChefe {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    engine::Ref<engine::Transform> tiro1, tiro2, tiro3, tiro4, tiro5;  // the cannon muzzles
    engine::Ref<engine::ui::TweenScale> disparo1, disparo2, disparo3, disparo4, disparo5;  // their flashes
    engine::Ref<engine::AudioSource> somTiro;

    Chefe5();
    void Move() override;
    void Dano() override;
    void Tiro();

  protected:
    void Chegou() override;
};
