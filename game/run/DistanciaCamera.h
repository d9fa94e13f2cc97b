#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class MoveCarro;

// Sets the top-down camera's height from the screen's aspect, so that the five lanes fit tall and wide
// screens.
class DistanciaCamera : public engine::Behaviour {
  public:
    engine::Ref<MoveCarro> carro;
    bool influenciaCarro = false;
    float distancia = 0.0f;

    void Start() override;

    // The height for a screen of the given size in pixels.
    static float Calcula(int largura, int altura);
};
