#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// A booster's info balloon, open while the button is held. The balloons share one container, hidden only
// once no balloon is opening.
class BalaoInfo : public engine::Behaviour {
  public:
    std::string qualBalao;  // scene: "ultra", "tiro" or "dunveld"
    engine::Ref<engine::Transform> balaoUltra, balaoTiro, balaoDunveld;
    engine::Ref<engine::GameObject> container;
    static inline bool abrindo = false;

    void Abre();
    void Fecha();
    void Encerra();

  private:
    engine::Transform* Balao() const;
};
