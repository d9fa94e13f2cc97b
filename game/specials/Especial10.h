#pragma once

#include "game/specials/EspecialComum.h"

// A damaging field around the gun for 2L + 4 s.
class Especial10 : public EspecialComum {
  public:
    bool move = false;

    Especial10();
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    void Reseta();
};

// One damaging part of the field.
class Especial10Tiro : public engine::Behaviour {
  public:
    engine::Ref<ControleFases> fase;
    int32_t dano = 1;

    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& outro) override;
    void OnTriggerStay(engine::Collider& outro) override;

  private:
    void Queima(engine::Collider& outro);
};
