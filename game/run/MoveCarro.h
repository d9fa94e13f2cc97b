#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

// The player's car controller. The steering, fire and power-up issues complete it; for now it holds the flags
// the run reads and starts the run at the first touch on the road.
class MoveCarro : public engine::Behaviour {
  public:
    static engine::Ref<MoveCarro> Instance;

    bool atira = true;
    bool bullet = false;
    bool aviao = false;
    bool hovercraft = false;
    bool faseCompleta = false;
    bool tocando = false;
    bool visao2D = true;
    int32_t levelTiro = 1;
    int32_t qtdDroneCura = 0;
    int32_t qtdDroneEscudo = 0;
    float angulo = 0.0f;
    float carPosX = 0.0f;
    int32_t qtdDroneEscudoGasto = 0;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The first touch: the run's schedules start and the controller's heartbeat begins to count.
    void PrimeiroToque();
    void ParaDroneEscudo();
};
