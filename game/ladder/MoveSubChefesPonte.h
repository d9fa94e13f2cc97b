#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

// The look-alike of the stage's sub-boss parked on a bridge ("SubChefes/SubChefe-Ponte-<n>"): on each
// enabling it drives across the bridge with probability 0.65, never in the post-game.
class MoveSubChefesPonte : public engine::Behaviour {
  public:
    engine::Vector3 forward{0.0f, 0.0f, 1.0f};
    engine::Ref<engine::Transform> trans;
    bool move = false;
    engine::Ref<engine::AudioSource> som;
    bool fim = false;

    void OnEnable() override;
    void Update() override;
};
