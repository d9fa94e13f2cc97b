#pragma once

#include "game/bosses/VooTiroChefe.h"

// The flight and end of a boss shot that its boss only switches on (the ninth boss's lethal shots, the tenth
// boss's guns): it leaves for the shot container, flies along its facing and, past the car, goes back to its
// holder, inactive. With `dano` above 0 it also hurts an unshielded player it touches and ends there.
class MoveTiroChefe : public VooTiroChefe {
  protected:
    void TocouNoCarro() override;
};
