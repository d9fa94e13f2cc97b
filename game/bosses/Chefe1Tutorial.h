#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class VariaveisUsuario;
class MoveCarro;
class ControlaGUIGP;
class ControlaObjetos;
class CarroInimigo;
class Chefe1;

// The intro run's side of the first boss: the boss is weakened by a fifth, and once its life bar is down to
// a quarter of its width it freezes, the first instruction shows, the player's car is centred and, 3 s
// later, the tutorial copy of the ninth boss comes ("Chefe9").
class Chefe1Tutorial : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<MoveCarro> carro;
    engine::Ref<ControlaGUIGP> gui;
    engine::Ref<ControlaObjetos> objetos;
    engine::Ref<CarroInimigo> inimigo;  // the boss body (scene)
    bool disparou = false;              // the freeze has happened
    bool tutorial = false;              // this is the intro run
    engine::Ref<Chefe1> chefe;          // scene

    // The bar width (1.2 at full life) at or below which the boss freezes.
    static constexpr float kLarguraCongela = 0.25f;

    void OnEnable() override;
    void Update() override;

    // Named timer: the tutorial ninth boss comes.
    void Chefe9();
    // The freeze itself (the bar reached kLarguraCongela).
    void Congela();
};
