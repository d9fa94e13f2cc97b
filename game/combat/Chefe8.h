#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/combat/PadraoChefe.h"

// The eighth boss: the ram cycle over the three middle lanes (glide to a lane, ram down to the player's car
// at 10 units a second, back to the post, next lane) and two guns with one shot each in flight.
class Chefe8 : public PadraoChefe {
  public:
    bool frente = false;                           // ramming forward
    bool volta = false;                            // coming back from a ram
    engine::Ref<engine::GameObject> tiro1, tiro2;  // scene: the two shots (Chefe8Tiro)

    static constexpr float kZRam = -6.0f;
    static constexpr float kZVolta = 4.3f;
    static constexpr float kZPosto = 4.5f;
    static constexpr float kVelocidadeRam = 10.0f;

    Chefe8();
    void OnEnable() override;
    // A lane move; nothing during a ram.
    void Move() override;
    // Starts a ram at once.
    void Frente();
    void Tiro1();
    void Tiro2();

  protected:
    void Chegou() override;
    void NoPosto(float dt) override;
};
