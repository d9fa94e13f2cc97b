#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class MoveCarro;

// Spins coins and symbols at a constant or a random speed.
class GiraMaterial : public engine::Behaviour {
  public:
    engine::Ref<MoveCarro> carro;
    float velocidade = 10.0f;
    bool velocidadeFixa = false;
    float rotacao = 0.0f;
    bool eixoX = false;
    bool moedaGrande = false;
    engine::Ref<engine::Transform> trans;

    void Start() override;
    void Update() override;

    // The spin for a drawn whole number from -500 to 499: slow draws are pushed out to at least 150 deg/s.
    static float VelocidadeDoSorteio(int sorteio);
};
