#pragma once

#include "engine/core/Behaviour.h"

// A gun's recoil: a kick towards a target angle, then a slow return.
class Rebote : public engine::Behaviour {
  public:
    float recoil = 0.0f;
    float maxRecoil_x = -20.0f;
    float maxRecoil_y = 20.0f;
    float recoilSpeed = 2.0f;
    float posXInicial = 0.0f;
    bool rebotar = false;

    void Start() override;
    void Update() override;

    void StartRecoil(float recoilParam, float maxRecoil_xParam, float recoilSpeedParam);
};
