#pragma once

#include "engine/core/Behaviour.h"

// A centring target of the boss map: while switched on it springs the scroll view above it so that this
// object sits at the middle of the view. The map switches one on to glide to a stage.
class CentroMapa : public engine::Behaviour {
  public:
    static constexpr float kMolaPadrao = 8.0f;

    float springStrength = kMolaPadrao;

    void OnEnable() override;
    // Springs the view to this object now.
    void Centraliza();
};
