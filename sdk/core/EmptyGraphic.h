#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace Zendrel::Core {

// A canvas graphic that draws nothing: an invisible area that still catches taps (a full-screen blocker, a
// larger hit box). It gives itself a tap area over its rect transform unless it is no raycast target.
class EmptyGraphic : public engine::Behaviour {
  public:
    bool raycastTarget = true;

    void Awake() override;
    // The geometry it asks to be drawn: none.
    void OnPopulateMesh(std::vector<engine::Vector3>& vertices) const { vertices.clear(); }
};

}  // namespace Zendrel::Core
