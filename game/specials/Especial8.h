#pragma once

#include <memory>

#include "engine/math/Vector2.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "game/specials/EspecialComum.h"

// A scrolling beam at the gun's x for 2L + 4 s that burns every car in it at each physics step.
class Especial8 : public EspecialComum {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    bool move = false;
    engine::Ref<engine::BoxCollider> col;
    int32_t dano = 1;
    std::shared_ptr<engine::Material> materialTiro;
    engine::Vector2 valorRolamento{1.0f, 0.0f};

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& outro) override;
    void OnTriggerStay(engine::Collider& outro) override;

    void Reseta();

  private:
    void Queima(engine::Collider& outro);
    void TweenArma(bool ligado);
};
