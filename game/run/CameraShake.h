#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

// The run camera's one decaying random shake. Requests add up into the running shake; callers test that the
// instance exists before asking.
class CameraShake : public engine::Behaviour {
  public:
    static engine::Ref<CameraShake> Instance;
    // Below this decay value the shake is over.
    static constexpr float kFim = 0.07f;

    float shakeAmount = 0.0f;
    float shakeDuration = 0.0f;
    float shakePercentage = 0.0f;
    float startAmount = 0.0f;
    float startDuration = 0.0f;
    bool isRunning = false;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ShakeCamera(float amount, float duration);
    // Restarts with the current values.
    void ShakeCamera();

  private:
    void Inicia();
    engine::Coroutine Shake();
};
