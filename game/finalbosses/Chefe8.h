#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/bosses/ChefeInvestida.h"

// The eighth boss: the ram cycle over the three middle lanes (glide to a lane, ram down to the player's car
// at 10 units a second, back to the post, next lane) and two guns with one shot each in flight.
class Chefe8 : public ChefeInvestida {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    engine::Ref<engine::GameObject> tiro1, tiro2;  // scene: the two shots (Chefe8Tiro)

    Chefe8();
    void Tiro1();
    void Tiro2();

  protected:
    void Chegou() override;
};
