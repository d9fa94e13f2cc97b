#pragma once

#include "engine/core/Ref.h"
#include "game/ladder/PadraoPreChefe.h"

class ControleFases;

// The first pre-boss: drives down to its post, changes lanes every 3 s with the glide move and, from the
// eighth stage on, keeps homing missiles coming from the traffic controller. Its guns are enemy guns of the
// pre-boss kind on the same object.
class PreChefe : public PadraoPreChefe {
  public:
    engine::Ref<ControleFases> fases;

    PreChefe();
    void OnEnable() override;
    void Move() override;
    void Destruido() override;

    // The homing-missile period by stage index (0 for none: stages up to index 6).
    static float PeriodoMisseis(int32_t faseAtual);

  protected:
    void Prepara() override;
    void NoPosto(float dt) override;
};
