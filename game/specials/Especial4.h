#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/ui/TweenScale.h"
#include "game/specials/EspecialComum.h"

// A beam that follows the gun for 2L + 4 s and burns every car in it at each physics step.
class Especial4 : public EspecialComum {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    bool move = false;
    engine::Ref<engine::BoxCollider> col;
    engine::Ref<engine::AudioSource> audioLoop;
    engine::Ref<engine::ui::TweenScale> anim;
    engine::Ref<engine::GameObject> especialPai;
    int32_t dano = 1;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& outro) override;
    void OnTriggerStay(engine::Collider& outro) override;

    void Reseta();

  private:
    void Queima(engine::Collider& outro);
};
