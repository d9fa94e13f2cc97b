#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/bosses/PadraoChefe.h"

// The second boss: tween moves between the lanes, two shot objects fired in turn every 1.5 s, and the
// damage relay with the finishing bridge.
class Chefe2 : public PadraoChefe {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    engine::Ref<engine::Transform> arma;           // not used by the controller
    engine::Ref<engine::GameObject> tiro1, tiro2;  // the two shot objects (each a TiroChefe2)
    engine::Ref<engine::Transform> transCarro;     // not used
    engine::Ref<engine::AudioSource> somTiro;

    Chefe2();
    void Move() override;
    void Dano() override;
    void Tiro1();
    void Tiro2();

  protected:
    void Chegou() override;
};
