#pragma once

#include "game/bosses/VooTiroChefe.h"

// A shot of the second boss. Activated by the boss, it leaves its gun for the shot container and flies
// straight on; it bursts on the player's car (damage scaled by the stage unless a shield is up) and goes
// back to its gun, inactive, when it hits or passes behind the car.
class TiroChefe2 : public VooTiroChefe {
  public:
    TiroChefe2() { dano = 15; }

  protected:
    void TocouNoCarro() override;
};
