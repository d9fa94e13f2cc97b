#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class VariaveisUsuario;
class ControlaGameplay;
class ControleCalcada;
class ControlaInimigos;
class MoveAgua;

// A sidewalk piece: moves with the road and, at the "Calcada" zone, leapfrogs behind the last piece of its
// side. Side-street pieces hide there instead.
class MoveCalcada : public engine::Behaviour {
  public:
    static constexpr float kComprimento = 10.0f;  // piece length

    engine::Ref<VariaveisUsuario> variaveis;
    engine::Ref<ControlaGameplay> gameplay;
    engine::Ref<ControleCalcada> calcada;
    engine::Ref<ControlaInimigos> inimigos;
    engine::Ref<MoveAgua> agua;  // scene
    engine::Vector3 forward;
    engine::Ref<engine::Transform> trans;
    bool invertido = false;  // scene: a right-side piece, turned around
    bool rua = false;        // scene: the piece belongs to a side street
    engine::Vector3 posInicial;
    float posXInicial = 0.0f;
    bool temSemaforo = false;  // scene
    std::vector<engine::Ref<engine::GameObject>> semaforos;
    int32_t qualSemaforo = -1;
    bool temPlaca = false;  // scene
    engine::Ref<engine::GameObject> placa;
    bool alterado = false;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    void Inicializa();
    bool iniciado_ = false;
};
