#pragma once

#include "engine/core/Behaviour.h"

// What an enemy body asks of the controller beside it (pre-bosses, sub-bosses, bosses). The body owns life
// and death; the controller owns the fight. Each controller overrides only the hooks it has.
class ControleChefe : public engine::Behaviour {
  public:
    // The body ended (killed or removed): the fight is over.
    virtual void Destruido() {}
    // The body's bar fell below a third of full life (the final sub-boss's missile barrage).
    virtual void Misseis() {}
    // The body died (the final sub-boss stops its beam cycle).
    virtual void Cancela() {}
    // The first bomb of a pair touched the player or left the road (second pre-boss, fourth boss).
    virtual void DestroiBomba() {}

  protected:
    ControleChefe() = default;
};
