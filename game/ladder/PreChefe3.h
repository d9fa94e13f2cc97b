#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/ladder/PadraoPreChefe.h"

// The third pre-boss: stops the player's fire while it is on the road, swings between lanes by tween, fires a
// homing shot from two launchers in turn, keeps barriers coming, and wears itself down by 5 % a second until
// the finishing bridge comes and crushes it.
class PreChefe3 : public PadraoPreChefe {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    engine::Ref<engine::GameObject> tiro;
    engine::Ref<engine::Transform> tiro1, tiro2;
    int32_t qualTiro = 1;

    PreChefe3();
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& outro) override;

    void Move() override;
    void Tiro();
    // The self-damage tick, run only by its own "Dano" timer.
    void Dano() override;
    // Called by the body's Destroi.
    void Destruido() override;

  protected:
    void Prepara() override;
    void Chegou() override;
    void Reinicia() override;
    void NoPosto(float /*dt*/) override {}

  private:
    // Where the homing shot rests on the template, taken on the first frame before it ever flies.
    engine::Ref<engine::Transform> paiTiro_;
    std::optional<engine::Vector3> lugarTiro_;
};
