#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/TweenScale.h"
#include "game/bosses/PadraoChefe.h"

// The third boss: glides between the lanes every 1.5 s and lobs a mortar shell from a turret aimed at the
// player's car every 2 s, one shell in flight at a time.
class Chefe3 : public PadraoChefe {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    engine::Ref<engine::Transform> transCarro;  // the player's car model
    engine::Ref<engine::AudioSource> somTiro;
    engine::Ref<engine::Transform> arma;          // the turret
    engine::Ref<engine::GameObject> tiro;         // the shell (Chefe3Tiro)
    engine::Ref<engine::ui::TweenScale> disparo;  // the muzzle flash

    Chefe3();
    void Tiro();

  protected:
    void Prepara() override;
    void Chegou() override;
    void DepoisDoMovimento(float dt) override;
};
