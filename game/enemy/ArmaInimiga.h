#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/TweenScale.h"
#include "game/enemy/ArmaQueMira.h"

class MoveCarro;

// The gun of an enemy car, pre-boss or sub-boss: it turns its barrel toward the player and fires bursts of
// three volleys from the enemy bullet pools. A traffic car's gun falls silent after two bursts in one life.
class ArmaInimiga : public ArmaQueMira {
  public:
    engine::Ref<MoveCarro> carro;

    engine::Ref<engine::Transform> tiroNormal, tiroNormal2;  // muzzles; the second may be absent
    bool preChefe = false, subChefe = false;
    engine::Ref<engine::ui::TweenScale> tweenDisparo1, tweenDisparo2;

    // Volley interval and pauses of the three roles.
    static constexpr float kIntervaloCarro = 0.2f;
    static constexpr float kIntervaloPreChefe = 0.125f;
    static constexpr float kIntervaloSubChefe = 0.15f;
    static constexpr int32_t kRajadasPorVida = 2;

    static void RegisterMethods(engine::MethodTable& m);
    void Start() override;
    void FixedUpdate() override;

    // Re-armed by its car on each enabling: burst count and shot timer 0, pause 0.1 s.
    void Rearma();

    // The pause after three volleys of a traffic car's gun at a difficulty.
    static float PausaDoCarro(int32_t dificuldade);

  protected:
    void PegaOutrosLinks() override;

  private:
    void Dispara();
};
