#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The root of the tenth boss's template: it brings both ships back when a reused pair is called again (the
// post-game calls the same copy), since a ship that went down stays disabled under an active root.
class Chefe10Par : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::GameObject>> naves;  // scene: the two ships

    void OnEnable() override;
};
