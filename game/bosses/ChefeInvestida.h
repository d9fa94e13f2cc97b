#pragma once

#include "game/bosses/PadraoChefe.h"

// The ram cycle that the fourth and eighth bosses share over the three middle lanes: glide to a lane, ram
// down to the player's car at 10 units a second, come back to the post, next lane.
class ChefeInvestida : public PadraoChefe {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    bool frente = false;  // ramming forward
    bool volta = false;   // coming back from a ram

    // The ram's far end, the post it returns to, and the speed both ways.
    static constexpr float kZRam = -6.0f;
    static constexpr float kZVolta = 4.3f;
    static constexpr float kZPosto = 4.5f;
    static constexpr float kVelocidadeRam = 10.0f;

    // A lane move; nothing during a ram.
    void Move() override;
    // Starts a ram at once.
    void Frente();

  protected:
    void NoPosto(float dt) override;
    // A ram cut short by the last fight's end is not taken up again.
    void Reinicia() override;
};
