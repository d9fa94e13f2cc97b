#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

// The body of the thresholds-and-prizes dialog: for each tier its score, drone cells, gold and gems.
class ControlaTelaInfoEventos : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Label> varskPequenoTexto, varskMedioTexto, varskGrandeTexto;
    engine::Ref<engine::ui::Label> dronePequeno, droneMedio, droneGrande;
    engine::Ref<engine::ui::Label> ouroPequeno, ouroMedio, ouroGrande;
    engine::Ref<engine::ui::Label> gemasPequeno, gemasMedio, gemasGrande;

    void Start() override;
};
