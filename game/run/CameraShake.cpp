#include "game/run/CameraShake.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"

engine::Ref<CameraShake> CameraShake::Instance;

void CameraShake::Awake() {
    // A new run scene's camera takes over once the old scene's is gone.
    if (!Instance) Instance = this;
}

void CameraShake::OnDisable() {
    // Deactivation stops the routine: leave the camera straight and let the next request start a new one.
    if (isRunning) {
        isRunning = false;
        transform().setLocalRotation(engine::Quaternion::identity);
    }
}

void CameraShake::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void CameraShake::ShakeCamera(float amount, float duration) {
    shakeAmount += amount;
    shakeDuration += duration;
    Inicia();
}

void CameraShake::ShakeCamera() {
    Inicia();
}

void CameraShake::Inicia() {
    startAmount = shakeAmount;
    startDuration = shakeDuration;
    // One routine at a time: later requests only add to its values.
    if (!isRunning && isActiveAndEnabled()) StartCoroutine(Shake());
}

engine::Coroutine CameraShake::Shake() {
    isRunning = true;
    while (shakeDuration > kFim) {
        engine::Vector3 r = engine::Random::Cosmetic().insideUnitSphere();
        float a = shakeAmount;
        shakePercentage = startDuration > 0.0f ? shakeDuration / startDuration : 0.0f;
        shakeAmount = startAmount * shakePercentage;
        // Exponential decay towards 0, not a countdown.
        float t = std::clamp(engine::Time::deltaTime(), 0.0f, 1.0f);
        shakeDuration *= 1.0f - t;
        transform().setLocalRotation(engine::Quaternion::Euler(r.x * a, r.y * a, 0.0f));
        co_await engine::WaitForFrame{};
    }
    transform().setLocalRotation(engine::Quaternion::identity);
    isRunning = false;
}
