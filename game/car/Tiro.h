#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class VariaveisUsuario;
class ControlaObjetos;
class ControleFases;
class ContagemTiros;

// One bullet of the player's volley: damages the enemy it touches, then hides until the volley returns.
class Tiro : public engine::Behaviour {
  public:
    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<ControlaObjetos> objetos;
    engine::Ref<ControleFases> fase;
    int32_t dano = 10;         // template
    bool tiroLateral = false;  // template
    engine::Ref<engine::GameObject> pai;
    engine::Ref<ContagemTiros> contagem;
    engine::Vector3 tamanhoInicial{1.0f, 1.0f, 1.0f};
    engine::Ref<engine::Transform> trans;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // The damage of a bullet for the car's power factor (in Normal mode): dano + dano * fator / 100, the
    // division truncating toward zero.
    static int32_t DanoComFator(int32_t dano, int32_t fatorPoder);

  private:
    bool escalado_ = false;
    bool acertou_ = false;  // spent in this flight
};
