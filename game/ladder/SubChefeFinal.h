#pragma once

#include "engine/core/Ref.h"
#include "game/enemy/ControleChefe.h"

class VariaveisUsuario;
class ControlaGameplay;
class ControlaInimigos;
class CarroInimigo;

// The beam and the missile barrage of the heavier sub-bosses: a 2 s beam every 4 s from its enabling, and
// homing missiles from the traffic controller once the body is below a third of its life.
class SubChefeFinal : public ControleChefe {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    static constexpr float kPeriodoMisseis = 1.5f;

    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<ControlaGameplay> gameplay;
    engine::Ref<ControlaInimigos> inimigos;
    engine::Ref<CarroInimigo> inimigo;
    engine::Ref<engine::GameObject> laser;
    engine::Ref<engine::GameObject> carregando;

    void OnEnable() override;
    void OnDisable() override;

    // Called by the body's Dano on every hit that leaves its bar below 0.4.
    void Misseis() override;
    // Called by the body's Destroi when it dies: every timer of the traffic controller stops.
    void Cancela() override;
    void Laser();
    void DesativaLaser();
    void Carrega();
};
