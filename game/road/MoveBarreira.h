#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class VariaveisUsuario;
class ControlaGameplay;
class MoveCarro;
class ControlaObjetos;
class ControlaInimigos;

// One barrier of a barrier layout. The last barrier ("ultimo") moves the whole layout and retires it.
class MoveBarreira : public engine::Behaviour {
  public:
    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<ControlaGameplay> gameplay;
    engine::Ref<MoveCarro> carro;
    engine::Ref<ControlaObjetos> objetos;
    engine::Ref<ControlaInimigos> inimigos;
    engine::Ref<engine::GameObject> pai;  // scene: the layout's root
    bool ultimo = false;                  // scene
    bool longo = false;                   // scene: a long barrier
    engine::Vector3 up;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Destroi(bool explode);

  private:
    void Pega();
    void Retira();
    bool iniciado_ = false;
};
