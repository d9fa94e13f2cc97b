#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// Holds the last sidewalk piece of each side (the one the next leapfrogging piece goes behind) and their
// signs.
class ControleCalcada : public engine::Behaviour {
  public:
    static engine::Ref<ControleCalcada> Instance;

    engine::Ref<engine::Transform> calcadaEsq, calcadaDir;
    bool temPlacaEsq = false, temPlacaDir = false;
    engine::Ref<engine::GameObject> placaEsq, placaDir;

    void Awake() override;
    void OnDestroy() override;

    // The car enters a bridge: both sidewalks move aside (x -20 and 20, y and z kept).
    void Ponte();
};
