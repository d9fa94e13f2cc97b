#pragma once

#include "engine/render/TrailRenderer.h"
#include "game/specials/EspecialComum.h"

// Bouncing shots: three shots zigzag between x -5 and 5 up the road.
class Especial5 : public EspecialComum {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    engine::Ref<engine::GameObject> tiro1, tiro2, tiro3;
    engine::Vector3 tiro1pos, tiro2pos, tiro3pos;
    engine::Vector3 tiroPosInicial;
    engine::Ref<engine::TrailRenderer> trail1, trail2, trail3;

    void OnEnable() override;
    void OnDisable() override;

    void Dispara();
    // The front shot reached the line ahead.
    void Reseta();

  private:
    bool posLidas_ = false;
};
