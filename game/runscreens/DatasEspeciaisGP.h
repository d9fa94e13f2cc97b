#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The seasons in the run: the season's falling particles, dropped away once the car drives off, and the
// Thanksgiving run count toward the chest.
class DatasEspeciaisGP : public engine::Behaviour {
  public:
    static engine::Ref<DatasEspeciaisGP> Instance;

    engine::Ref<engine::GameObject> particulaHalloweenGO, particulaNatalGO;
    bool halloween = false, natal = false, jaTirou = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Once a run: the active season's particles move down out of view over 9 s, then hide.
    void TiraPaticulas();
    void Tira();

    // The next "corridasThanks" after a run in the season (absent: -1).
    static int32_t ProximaCorrida(int32_t atual);
};
