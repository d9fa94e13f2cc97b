#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/ui/TweenScale.h"
#include "game/bosses/PadraoChefe.h"

// The sixth boss: tween moves between the lanes and five guns, each with one shot in flight at a time, on
// their own periods (0.8 to 1.2 s) so that the volleys drift apart. A bridge across the road kills it.
class Chefe6 : public PadraoChefe {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    // Scene: the holders of the five shots (each holds one Chefe6Tiro); active while its shot flies.
    engine::Ref<engine::GameObject> tiro1, tiro2, tiro3, tiro4, tiro5;
    // Scene: the muzzle flashes.
    engine::Ref<engine::ui::TweenScale> disparo1, disparo2, disparo3, disparo4, disparo5;

    // The guns' periods, each also its first delay.
    static constexpr float kPeriodoTiro[5] = {0.8f, 0.9f, 1.0f, 1.1f, 1.2f};

    Chefe6();
    void Move() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void Tiro1();
    void Tiro2();
    void Tiro3();
    void Tiro4();
    void Tiro5();

  protected:
    void Chegou() override;
    void NoPosto(float dt) override;

  private:
    void Dispara(const engine::Ref<engine::GameObject>& tiro,
                 const engine::Ref<engine::ui::TweenScale>& disparo);
};
