#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "game/bosses/PadraoChefe.h"

// The ninth boss: tween moves with a tilt of 20, three lethal shots on a 3 s cycle, and every 10 s at its
// post a flight past the player (untouchable), a turn, and a return up the road that drops a rolling bomb
// near the car; then it enters again. Damage relay with the finishing bridge.
class Chefe9 : public PadraoChefe {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    engine::Ref<engine::GameObject> tiro1, tiro2, tiro3;  // scene: the shots (Chefe9Tiro)
    engine::Ref<engine::GameObject> bomba;                // scene: the bomb (Chefe9MoveBomba), inactive
    bool vai = false;                                     // flying out past the player
    bool volta = false;                                   // flying back up the road
    engine::Ref<engine::BoxCollider> col;                 // scene: the body's collider

    // Local z (in the enemy container) where the flight turns, where the bomb drops and where it ends.
    static constexpr float kZVira = -15.0f;
    static constexpr float kZBombaMin = -2.0f;
    static constexpr float kZBombaMax = 0.0f;
    static constexpr float kZFimVolta = 18.0f;
    static constexpr float kFatorVoo = 1.5f;  // times the road speed
    static constexpr float kInclinacao = 20.0f;

    Chefe9();
    void Move() override;
    void Dano() override;
    void Tiro1();
    void Tiro2();
    void Tiro3();
    void Voa();

  protected:
    void Chegou() override;
    void NoPosto(float dt) override;
    void Reinicia() override;

  private:
    void Atira(const engine::Ref<engine::GameObject>& tiro);
};
