#pragma once

#include "game/bosses/PadraoChefe.h"

// A sub-boss: drives down to its post and glides between lanes every 3 s while its guns fire; its death
// clears the stage. The training runs' sub-bosses also move the tutorial on (tutorial1: missions, tutorial2:
// power-ups).
class SubChefe : public PadraoChefe {
  public:
    bool tutorial1 = false;
    bool tutorial2 = false;

    SubChefe();
    void Move() override;
    void Destruido() override;
};
