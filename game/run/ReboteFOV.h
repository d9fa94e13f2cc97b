/*
 * Declares the field-of-view kick, which Efeito starts once cam is set.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

// A field-of-view kick: widens quickly, then narrows back slowly.
class ReboteFOV : public engine::Behaviour {
  public:
    static void RegisterMethods(engine::MethodTable& m);
    engine::Ref<engine::Camera> cam;
    float velocidade = 3.0f;
    bool efeito = false;
    bool retorno = false;
    // Overwritten at Start with the camera's own value; the default stands if cam is null then.
    float fovInicial = 60.0f;
    float fovMaximo = 65.0f;
    float desacelera = 1.0f;

    void Start() override;
    void Update() override;

    void Efeito();
};
